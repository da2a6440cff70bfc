#include "SplitRoad.h"

#include "platform/media/FourCC.h"
#include "platform/media/MovieExporter.h"

#include <cmath>
#include <vector>

namespace media_test {

int cutPart(platform::EditableMovie& source, const std::filesystem::path& tempMovie, double start,
            double length, const std::filesystem::path& part, PartType type, PartShape shape,
            std::shared_ptr<platform::SoundSourceCarry> carry) {
  const auto exportFile = platform::EditableMovie::createMovie(tempMovie);
  if (!exportFile) return 1;
  platform::MovieTrack* track = exportFile->NewSoundTrack();
  if (!track->InsertSoundTrackSegment(*source.SoundTrack(1), start, length, 0, false, false) ||
      !exportFile->CommitChanges())
    return 1;
  const auto movie = platform::EditableMovie::openAsMovie(tempMovie);
  if (!movie) return 1;
  platform::MovieExporter exporter;
  exporter.CarrySoundSources(std::move(carry));
  exporter.SetProgress(0);
  const bool opened =
      type == PartType::Aiff ? exporter.OpenAIFFExporter() : exporter.OpenExporter("WAVE", "soun");
  if (!opened) return exporter.Lasterror();
  exporter.SetSoundFormat(16, static_cast<std::uint32_t>(shape.sampleRate) << 16,
                          platform::fourCC("NONE"), shape.channels);
  exporter.SetEnableHighResolutionAudio(true);
  if (exporter.Lasterror() != 0) return exporter.Lasterror();
  exporter.ConvertMovieToFile(*movie, part, 0);
  return exporter.Lasterror();
}

std::vector<std::filesystem::path> timeSplit(const std::filesystem::path& source, double partLength,
                                             PartType type, const std::filesystem::path& outFolder,
                                             const std::filesystem::path& tempFolder,
                                             PartShape shape) {
  std::vector<std::filesystem::path> parts;
  const auto movie = platform::EditableMovie::openEditable(source);
  if (!movie) return parts;
  const int count = static_cast<int>(std::ceil(movie->Duration() / partLength));
  const std::string extension = type == PartType::Aiff ? ".AIFF" : ".WAV";
  const auto carry = std::make_shared<platform::SoundSourceCarry>();
  for (int j = 0; j < count; ++j) {
    const int k = j + 1;
    const double length =
        j != count - 1 ? partLength : partLength - (count * partLength - movie->Duration());
    const auto part =
        outFolder / ("Lecture_" + std::string(k < 10 ? "0" : "") + std::to_string(k) + extension);
    const auto temp = tempFolder / ("Temp Lecture_" + std::to_string(k));
    if (cutPart(*movie, temp, partLength * j, length, part, type, shape, carry) != 0) return {};
    std::filesystem::remove(temp);
    parts.push_back(part);
  }
  return parts;
}

}  // namespace media_test
