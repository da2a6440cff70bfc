#include "platform/media/MovieExporter.h"

#include "platform/media/FourCC.h"
#include "platform/media/PartialFile.h"
#include "platform/media/SoundRenderer.h"
#include "platform/media/VideoExport.h"
#include "platform/media/VideoSupport.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxStandardRate = 48000;
constexpr int kMaxRate = 65535;  // the most 16.16 fixed point holds

}  // namespace

bool MovieExporter::fail(MediaError error) {
  lastError_ = code(error);
  return error == MediaError::None;
}

bool MovieExporter::OpenSoundExporter(SoundFileKind kind) {
  video_.reset();
  sound_ = kind;
  return fail(MediaError::None);
}

bool MovieExporter::OpenAIFFExporter() { return OpenSoundExporter(SoundFileKind::Aiff); }

bool MovieExporter::OpenExporter(const std::string& subtype, const std::string& manufacturer) {
  if (manufacturer == "soun" && subtype == "AIFF") return OpenSoundExporter(SoundFileKind::Aiff);
  if (manufacturer == "soun" && subtype == "WAVE") return OpenSoundExporter(SoundFileKind::Wav);
  video_.reset();
  sound_.reset();
  if (manufacturer != "appl") return fail(MediaError::ExporterNotFound);
  const auto container = videoContainerFor(subtype);
  if (!container || !canExportVideo(*container)) return fail(MediaError::ExporterNotFound);
  video_ = container;
  return fail(MediaError::None);
}

bool MovieExporter::SetSoundFormat(int sampleSize, std::uint32_t sampleRate,
                                   std::uint32_t dataFormat, int numChannels) {
  // The fraction of a 16.16 rate is rounded: PCM files store whole hertz.
  const int rate = static_cast<int>((sampleRate + 0x8000u) >> 16);
  if (sampleSize != 16 || dataFormat != fourCC("NONE") || numChannels < 1 || numChannels > 2 ||
      rate < kMinRate || rate > kMaxRate)
    return fail(MediaError::BadFormat);
  sampleRate_ = rate;
  channels_ = numChannels;
  return fail(MediaError::None);
}

bool MovieExporter::ProgressUpdatePercent(double percent) {
  if (callback_) callback_(percent / 100.0);
  return false;
}

bool MovieExporter::advance(double share) {
  SetProgress(share);
  return !ProgressUpdatePercent(share * 100.0);
}

bool MovieExporter::ConvertMovieToFile(const Movie& movie, const std::filesystem::path& destination,
                                       int flags) {
  if (!sound_ && !video_) return fail(MediaError::ExporterNotOpen);
  if (flags != 0 || destination.filename().empty()) return fail(MediaError::Param);
  if (video_) {
    SetProgress(0.0);
    return fail(convertMovie(movie, destination));
  }
  if (sampleRate_ > kMaxStandardRate && !highResolution_) return fail(MediaError::BadFormat);
  const MovieTrack* sound = nullptr;
  for (int i = 1; i <= movie.TrackCount() && !sound; ++i)
    if (movie.Track(i)->isSound()) sound = movie.Track(i);
  if (!sound) return fail(MediaError::NoSoundTrack);
  SetProgress(0.0);
  return fail(convert(*sound, destination));
}

MediaError MovieExporter::convert(const MovieTrack& track,
                                  const std::filesystem::path& destination) {
  return writeNewFile(destination, [&](int fd) {
    const std::unique_ptr<SoundWriter> writer = soundWriterFor(*sound_, fd, sampleRate_, channels_);
    if (!writer) return MediaError::ExporterNotFound;
    SoundRenderer renderer(
        track, *writer, sampleRate_, [this](double share) { return advance(share); },
        soundCarry_.get());
    if (const MediaError error = writer->begin(renderer.dataPlaceInPage());
        error != MediaError::None)
      return error;
    if (const MediaError error = renderer.run(); error != MediaError::None) return error;
    return writer->finish();
  });
}

MediaError MovieExporter::convertMovie(const Movie& movie,
                                       const std::filesystem::path& destination) {
  return writeNewFile(destination, [&](int fd) {
    return exportVideo(
        movie, *video_, fd, [this](double share) { return advance(share); }, shelf_.get(),
        carry_.get());
  });
}

MediaError MovieExporter::writeNewFile(const std::filesystem::path& destination,
                                       const std::function<MediaError(int fd)>& write) {
  // Refuse early rather than after the work; the final rename refuses again
  // should the name be taken meanwhile.
  struct stat st {};
  if (::lstat(destination.c_str(), &st) == 0) return MediaError::FileExists;
  if (errno != ENOENT) return mediaErrorFromErrno(errno);

  PartialFile file(destination);
  if (file.error() != MediaError::None) return file.error();
  if (const MediaError error = write(file.fd()); error != MediaError::None) return error;
  if (const MediaError error = file.commit(PartialFile::Mode::NoReplace); error != MediaError::None)
    return error;
  SetProgress(1.0);
  ProgressUpdatePercent(100.0);
  return MediaError::None;
}

}  // namespace platform
