// Splits a video file into parts of a fixed length the way the video cutter
// does: for each part a temporary edit-list movie with the picture track (at
// the asked size) and the sound track, saved, opened again and exported by a
// movie exporter; the parts of the split share their decoders and their
// picture encoder.
//
//   video_split_bench <source> <output folder> <part seconds> <subtype> [width height]
//
// subtype: MooV, mpg4, M4V or dvc!; without a size the source's own.

#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/PictureEncoderCarry.h"

#include <stdlib.h>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Request {
  std::filesystem::path source;
  std::filesystem::path output;
  double partLength = 0;
  std::string subtype;
  int width = 0;
  int height = 0;
};

std::string extensionOf(const std::string& subtype) {
  if (subtype == "MooV") return ".mov";
  if (subtype == "mpg4") return ".mp4";
  if (subtype == "M4V") return ".m4v";
  return ".dv";
}

int split(const Request& request) {
  const auto movie = platform::EditableMovie::openEditableVideo(request.source);
  if (!movie) {
    std::fprintf(stderr, "cannot open %s for editing\n", request.source.c_str());
    return 1;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "video-split-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path temp = pattern;
  const int width = request.width > 0 ? request.width : movie->BaseMovieWidth();
  const int height = request.height > 0 ? request.height : movie->BaseMovieHeight();
  const double partLength = request.partLength;
  const int count = static_cast<int>(std::ceil(movie->Duration() / partLength));
  const auto decoders = std::make_shared<platform::DecoderShelf>();
  const auto carry = std::make_shared<platform::PictureEncoderCarry>();
  int failures = 0;
  for (int j = 0; j < count; ++j) {
    const int k = j + 1;
    const double start = partLength * j;
    const double length = j != count - 1 ? partLength : movie->Duration() - start;
    const auto tempMovie = temp / ("Temp part_" + std::to_string(k));
    const auto part = request.output / ("part_" + std::string(k < 10 ? "0" : "") +
                                        std::to_string(k) + extensionOf(request.subtype));
    auto exportFile = platform::EditableMovie::createMovie(tempMovie);
    bool ok = exportFile != nullptr;
    for (int i = 1; ok && i <= movie->TrackCount(); ++i) {
      const platform::MovieTrack& track = *movie->Track(i);
      if (track.isVideo()) {
        ok = exportFile->NewVideoTrack(width, height, movie->TimeScale())
                 ->InsertVideoTrackSegment(track, start, length, 0, true, false);
      } else if (track.isSound()) {
        ok = exportFile->NewSoundTrack()->InsertSoundTrackSegment(track, start, length, 0, true,
                                                                  false);
      }
    }
    ok = ok && exportFile->CommitChanges();
    const auto partMovie = ok ? platform::EditableMovie::openAsMovie(tempMovie) : nullptr;
    platform::MovieExporter exporter;
    exporter.ShareDecoders(decoders);
    exporter.CarryPictureEncoder(carry);
    if (j + 1 < count)
      carry->setNextPart(
          {{partLength * (j + 1),
            j + 1 != count - 1 ? partLength : movie->Duration() - partLength * (j + 1)}});
    else
      carry->setNextPart(std::nullopt);
    ok = partMovie && exporter.OpenExporter(request.subtype, "appl") &&
         exporter.ConvertMovieToFile(*partMovie, part, 0);
    if (!ok) {
      std::fprintf(stderr, "part %d failed (%d)\n", k, exporter.Lasterror());
      ++failures;
    }
    std::filesystem::remove(tempMovie);
  }
  std::filesystem::remove(temp);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr,
                 "usage: %s <source> <output folder> <part seconds> <subtype> [width height]\n",
                 argv[0]);
    return 2;
  }
  Request request{argv[1], argv[2], std::atof(argv[3]), argv[4]};
  if (argc == 7) {
    request.width = std::atoi(argv[5]);
    request.height = std::atoi(argv[6]);
  }
  if (!(request.partLength > 0)) {
    std::fprintf(stderr, "part seconds must be positive\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);  // quiet, as the FFmpeg program runs with -v error
  // The split alone, without the start of the process.
  const auto start = std::chrono::steady_clock::now();
  const int status = split(request);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("split_seconds %.3f\n", took.count());
  return status;
}
