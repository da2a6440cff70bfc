#include "platform/media/TimedTracks.h"

#include "platform/media/FfmpegInput.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/Movie.h"
#include "platform/media/PlayingLength.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

constexpr std::int64_t kPictureSearchBytes = 64 << 20;

bool streamMatches(const AVFormatContext& context, int stream, const MovieTrack& track) {
  if (stream < 0 || stream >= static_cast<int>(context.nb_streams)) return false;
  const AVCodecParameters& parameters = *context.streams[stream]->codecpar;
  if (track.isVideo())
    return parameters.codec_type == AVMEDIA_TYPE_VIDEO &&
           MediaBounds::pictureIsReal(*context.streams[stream]);
  return parameters.codec_type == AVMEDIA_TYPE_AUDIO &&
         parameters.sample_rate == track.SampleRate() &&
         parameters.ch_layout.nb_channels == track.Channels();
}

// Whether each picture stream has a packet before the file ends: a stream
// that only names itself cuts into parts without a picture. Past
// kPictureSearchBytes of other packets a stream is taken on trust.
bool picturesArePresent(FfmpegInput& input) {
  AVFormatContext& context = *input.context();
  std::vector<bool> waiting(context.nb_streams, false);
  std::size_t left = 0;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    if (stream.codecpar->codec_type != AVMEDIA_TYPE_VIDEO ||
        (stream.disposition & AV_DISPOSITION_ATTACHED_PIC))
      continue;
    waiting[i] = true;
    ++left;
  }
  AVPacket* packet = left > 0 ? av_packet_alloc() : nullptr;
  if (left > 0 && packet == nullptr) return false;
  input.armDeadline();
  std::int64_t searched = 0;
  while (left > 0 && searched <= kPictureSearchBytes) {
    if (av_read_frame(&context, packet) < 0) break;
    const auto index = static_cast<std::size_t>(packet->stream_index);
    if (index < waiting.size() && waiting[index] && packet->size > 0) {
      waiting[index] = false;
      --left;
    }
    searched += packet->size;
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  return left == 0 || searched > kPictureSearchBytes;
}

}  // namespace

std::vector<std::unique_ptr<MovieTrack>> timedTracks(const std::filesystem::path& absolutePath) {
  std::vector<std::unique_ptr<MovieTrack>> tracks;
  const auto input = FfmpegInput::open(absolutePath);
  if (!input) return tracks;
  const double seconds = playingSeconds(*input);
  const AVFormatContext& context = *input->context();
  if (!(seconds > 0) || !MediaBounds::durationFitsFile(seconds, input->fileSize())) return tracks;

  bool media = false;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream* stream = context.streams[i];
    const AVCodecParameters& parameters = *stream->codecpar;
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    const int index = static_cast<int>(i);
    std::unique_ptr<MovieTrack> track;
    std::int64_t units = 0;
    if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
      if (!MediaBounds::soundStreamIsReal(*stream)) return {};
      SoundFormat format;
      format.sampleRate = parameters.sample_rate;
      format.channels = parameters.ch_layout.nb_channels;
      format.kind = SampleKind::Compressed;
      track = MovieTrack::timedSound(format);
      units = std::llround(seconds * format.sampleRate);
    } else if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
      if (!MediaBounds::pictureIsReal(*stream)) return {};
      track = MovieTrack::picture(parameters.width, parameters.height, Movie::kTimeScale);
      units = std::llround(seconds * Movie::kTimeScale);
    } else {
      tracks.push_back(std::make_unique<MovieTrack>(
          parameters.codec_type == AVMEDIA_TYPE_SUBTITLE ? "text" : "data", SoundFormat{},
          seconds));
      continue;
    }
    track->appendSegment({absolutePath, SourceKind::Ffmpeg, index, 0, units});
    tracks.push_back(std::move(track));
    media = true;
  }
  if (!media || !picturesArePresent(*input)) tracks.clear();
  return tracks;
}

bool timedSourceMatches(const TrackSegment& segment, const MovieTrack& track) {
  if (segment.kind != SourceKind::Ffmpeg) return false;
  // Most containers name their streams in the header; the slow probe is only
  // for those that do not.
  for (const FfmpegInput::Streams streams :
       {FfmpegInput::Streams::FromHeader, FfmpegInput::Streams::Probed}) {
    const auto input = FfmpegInput::open(segment.source, streams);
    if (!input) return false;
    if (streamMatches(*input->context(), segment.sourceStream, track)) return true;
  }
  return false;
}

}  // namespace platform
