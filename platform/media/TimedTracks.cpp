#include "platform/media/TimedTracks.h"

#include "platform/media/FfmpegInput.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/Movie.h"

#include <cmath>

namespace platform {
namespace {

// The movie's length: the container's, else the end of its longest stream.
double movieSeconds(const AVFormatContext& context) {
  if (context.duration != AV_NOPTS_VALUE && context.duration > 0)
    return static_cast<double>(context.duration) / AV_TIME_BASE;
  const double fileStart = context.start_time != AV_NOPTS_VALUE
                               ? static_cast<double>(context.start_time) / AV_TIME_BASE
                               : 0.0;
  double longest = 0;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream* stream = context.streams[i];
    if (stream->duration == AV_NOPTS_VALUE) continue;
    const double start =
        stream->start_time != AV_NOPTS_VALUE ? stream->start_time * av_q2d(stream->time_base) : 0;
    longest = std::max(longest, start - fileStart + stream->duration * av_q2d(stream->time_base));
  }
  return longest;
}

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

}  // namespace

std::vector<std::unique_ptr<MovieTrack>> timedTracks(const std::filesystem::path& absolutePath) {
  std::vector<std::unique_ptr<MovieTrack>> tracks;
  const auto input = FfmpegInput::open(absolutePath);
  if (!input) return tracks;
  const AVFormatContext& context = *input->context();
  const double seconds = movieSeconds(context);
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
  if (!media) tracks.clear();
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
