// Splits a sound file into parts of a fixed length the way the audio cutter
// does: for each part one inserted segment of the source, exported as a
// 16-bit 44.1 kHz stereo file. A part that is converted goes through a
// temporary edit-list movie, saved and opened again; a part whose samples
// are copied as they are is exported straight from the source.
//
//   audio_split_bench <source> <output folder> <part seconds> [wav|aiff]

#include "platform/media/EditableMovie.h"
#include "platform/media/FourCC.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/SoundSourceCarry.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

int split(const std::filesystem::path& source, const std::filesystem::path& output,
          double partLength, bool aiff) {
  const auto movie = platform::EditableMovie::openEditable(source);
  if (!movie) {
    std::fprintf(stderr, "cannot open %s for editing\n", source.c_str());
    return 1;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "audio-split-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path temp = pattern;
  const int count = static_cast<int>(std::ceil(movie->Duration() / partLength));
  const platform::MovieTrack* track = movie->SoundTrack(1);
  // As the cutter decides: nothing is converted from at most 16-bit samples
  // at the output's rate and channels.
  const bool direct = track->frameAccurate() && track->SampleRate() == 44100 &&
                      track->Channels() == 2 && track->format().readsAsShortExactly();
  // The parts share the source's reader and conversion, as the cutter's do.
  const auto carry = std::make_shared<platform::SoundSourceCarry>();
  int failures = 0;
  for (int j = 0; j < count; ++j) {
    const int k = j + 1;
    const double length =
        j != count - 1 ? partLength : partLength - (count * partLength - movie->Duration());
    const auto tempMovie = temp / ("Temp part_" + std::to_string(k));
    const auto part = output / ("part_" + std::string(k < 10 ? "0" : "") + std::to_string(k) +
                                (aiff ? ".AIFF" : ".WAV"));
    std::shared_ptr<platform::EditableMovie> exportFile =
        direct ? platform::EditableMovie::newMovie()
               : platform::EditableMovie::createMovie(tempMovie);
    bool ok = exportFile && exportFile->NewSoundTrack()->InsertSoundTrackSegment(
                                *track, partLength * j, length, 0, false, false);
    std::shared_ptr<const platform::Movie> partMovie = exportFile;
    if (!direct) {
      ok = ok && exportFile->CommitChanges();
      partMovie = ok ? platform::EditableMovie::openAsMovie(tempMovie) : nullptr;
    }
    platform::MovieExporter exporter;
    exporter.CarrySoundSources(carry);
    ok = partMovie && (aiff ? exporter.OpenAIFFExporter() : exporter.OpenExporter("WAVE", "soun"));
    ok = ok && exporter.SetSoundFormat(16, 0xAC440000, platform::fourCC("NONE"), 2);
    exporter.SetEnableHighResolutionAudio(true);
    ok = ok && exporter.ConvertMovieToFile(*partMovie, part, 0);
    if (!ok) {
      std::fprintf(stderr, "part %d failed (%d)\n", k, exporter.Lasterror());
      ++failures;
    }
    if (!direct) std::filesystem::remove(tempMovie);
  }
  std::filesystem::remove(temp);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: %s <source> <output folder> <part seconds> [wav|aiff]\n", argv[0]);
    return 2;
  }
  const double partLength = std::atof(argv[3]);
  if (!(partLength > 0)) {
    std::fprintf(stderr, "part seconds must be positive\n");
    return 2;
  }
  const bool aiff = argc == 5 && std::string(argv[4]) == "aiff";
  // The split alone, without the start of the process (which loads FFmpeg's
  // many libraries: a cost the cutter pays once, not per split).
  const auto start = std::chrono::steady_clock::now();
  const int status = split(argv[1], argv[2], partLength, aiff);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("split_seconds %.3f\n", took.count());
  return status;
}
