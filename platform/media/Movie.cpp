#include "platform/media/Movie.h"

#include "platform/media/ExactSoundReader.h"
#include "platform/media/FfmpegInput.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/PlayingLength.h"

#include <algorithm>

namespace platform {
namespace {

std::string mediaTypeOf(AVMediaType type) {
  switch (type) {
    case AVMEDIA_TYPE_AUDIO:
      return "soun";
    case AVMEDIA_TYPE_VIDEO:
      return "vide";
    case AVMEDIA_TYPE_SUBTITLE:
      return "text";
    default:
      return "data";
  }
}

// The tracks of a file FFmpeg opened; none unless it has sound or pictures.
std::vector<std::unique_ptr<MovieTrack>> ffmpegTracks(const std::filesystem::path& path) {
  std::vector<std::unique_ptr<MovieTrack>> tracks;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const auto input = error ? nullptr : FfmpegInput::open(absolute);
  if (!input) return tracks;
  const double fileSeconds = playingSeconds(*input);
  const AVFormatContext* context = input->context();
  if (!MediaBounds::durationFitsFile(fileSeconds, input->fileSize())) return tracks;
  bool media = false;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    AVStream* stream = context->streams[i];
    const AVCodecParameters* parameters = stream->codecpar;
    // Cover art rides along as a one-picture video stream; it is no track.
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    const double seconds = streamPlayingSeconds(*stream, fileSeconds);
    // A stream whose header lies makes the whole file suspect.
    if (!MediaBounds::durationFitsFile(seconds, input->fileSize())) return {};
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && !MediaBounds::pictureIsReal(*stream))
      return {};
    SoundFormat format;
    if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
      if (!MediaBounds::soundStreamIsReal(*stream)) return {};
      format.sampleRate = parameters->sample_rate;
      format.channels = parameters->ch_layout.nb_channels;
      format.kind = SampleKind::Compressed;
    }
    auto track = std::make_unique<MovieTrack>(mediaTypeOf(parameters->codec_type), format, seconds);
    if (track->isSound()) {
      TrackSegment whole{absolute, SourceKind::Ffmpeg, static_cast<int>(i), 0,
                         static_cast<std::int64_t>(seconds * format.sampleRate + 0.5)};
      track->appendSegment(whole);
    }
    media = media || parameters->codec_type == AVMEDIA_TYPE_AUDIO ||
            parameters->codec_type == AVMEDIA_TYPE_VIDEO;
    tracks.push_back(std::move(track));
  }
  if (!media || fileSeconds <= 0) tracks.clear();
  return tracks;
}

}  // namespace

std::unique_ptr<MovieTrack> Movie::exactSoundTrack(const std::filesystem::path& path,
                                                   bool* damaged) {
  const auto reader = openExactSoundReader(path, damaged);
  if (!reader) return nullptr;
  // Segments name their source absolutely: a saved movie is read from anywhere.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return nullptr;
  auto track = std::make_unique<MovieTrack>(reader->format());
  track->appendSegment({absolute, SourceKind::Sndfile, 0, 0, reader->frames()});
  return track;
}

std::unique_ptr<Movie> Movie::open(const std::filesystem::path& path) {
  std::vector<std::unique_ptr<MovieTrack>> tracks;
  bool damaged = false;
  if (auto track = exactSoundTrack(path, &damaged)) {
    tracks.push_back(std::move(track));
  } else if (damaged) {
    // FFmpeg would play a cut-off WAV or AIFF; a cutter must not split one.
    return nullptr;
  } else {
    tracks = ffmpegTracks(path);
    if (tracks.empty()) return nullptr;
  }
  return fromTracks(std::move(tracks));
}

double Movie::Duration() const {
  double longest = 0;
  for (const auto& track : tracks_) longest = std::max(longest, track->Duration());
  return longest;
}

int Movie::BaseMovieWidth() const {
  for (const auto& track : tracks_)
    if (track->isVideo()) return track->Width();
  return 0;
}

int Movie::BaseMovieHeight() const {
  for (const auto& track : tracks_)
    if (track->isVideo()) return track->Height();
  return 0;
}

const MovieTrack* Movie::Track(int index) const {
  if (index < 1 || index > TrackCount()) return nullptr;
  return tracks_[static_cast<std::size_t>(index - 1)].get();
}

}  // namespace platform
