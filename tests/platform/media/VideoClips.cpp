#include "VideoClips.h"

#include "ClipDecoders.h"
#include "tests/support/RunProgram.h"

#include <cmath>
#include <memory>
#include <vector>

namespace media_test {
namespace {

// The mean brightness of the middle of a picture.
double brightness(const AVFrame& frame) {
  double sum = 0;
  int count = 0;
  for (int y = frame.height / 4; y < frame.height * 3 / 4; ++y) {
    for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x) {
      sum += frame.data[0][y * frame.linesize[0] + x];
      ++count;
    }
  }
  return count > 0 ? sum / count : 0;
}

}  // namespace

bool makeClip(const std::filesystem::path& path, double seconds, bool withSound) {
  const std::string length = std::to_string(seconds);
  const std::string extension = path.extension().string();
  std::vector<std::string> args = {
      "ffmpeg",
      "-nostdin",
      "-v",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "color=c=black:s=320x240:r=25:d=" + length + ",geq=lum='16+7*mod(N,30)':cb=128:cr=128"};
  if (withSound) {
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + length,
                 "-ac", "2"});
  }
  if (extension == ".dv") {
    args.insert(args.end(), {"-vf", "scale=720:576", "-c:v", "dvvideo", "-pix_fmt", "yuv420p",
                             "-ar", "48000", "-c:a", "pcm_s16le"});
  } else if (extension == ".avi") {
    args.insert(args.end(), {"-c:v", "mpeg4", "-g", "12", "-q:v", "2", "-c:a", "pcm_s16le"});
  } else {
    args.insert(args.end(), {"-c:v", "libx264", "-g", "12", "-pix_fmt", "yuv420p", "-c:a", "aac"});
  }
  args.push_back(path.string());
  return test_support::runProgram(args) == 0;
}

std::unique_ptr<platform::Movie> partMovie(const platform::Movie& source,
                                           const std::filesystem::path& temp, double start,
                                           double length, int width, int height) {
  auto part = platform::EditableMovie::createMovie(temp);
  if (!part) return nullptr;
  for (int i = 1; i <= source.TrackCount(); ++i) {
    const platform::MovieTrack& track = *source.Track(i);
    if (track.isVideo()) {
      platform::MovieTrack* made =
          part->NewVideoTrack(width > 0 ? width : source.BaseMovieWidth(),
                              height > 0 ? height : source.BaseMovieHeight(), source.TimeScale());
      if (!made->InsertVideoTrackSegment(track, start, length, 0, true, false)) return nullptr;
    } else if (track.isSound()) {
      if (!part->NewSoundTrack()->InsertSoundTrackSegment(track, start, length, 0, true, false))
        return nullptr;
    }
  }
  if (!part->CommitChanges()) return nullptr;
  return platform::EditableMovie::openAsMovie(temp);
}

int frameNumberOf(double brightness) {
  return static_cast<int>(std::lround((brightness - 16) / 7)) % 30;
}

ClipFacts readClip(const std::filesystem::path& path) {
  ClipFacts facts;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return facts;
  std::unique_ptr<AVFormatContext, FormatCloser> context(raw);
  if (avformat_find_stream_info(context.get(), nullptr) < 0) return facts;
  facts.opened = true;
  facts.format = context->iformat->name;

  const int video = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  std::unique_ptr<AVCodecContext, CodecFreer> pictures, sound;
  if (video >= 0) {
    const AVStream& stream = *context->streams[video];
    facts.videoCodec = avcodec_get_name(stream.codecpar->codec_id);
    facts.width = stream.codecpar->width;
    facts.height = stream.codecpar->height;
    facts.frameRate =
        av_q2d(stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate);
    pictures = decoderFor(stream);
  }
  if (audio >= 0) {
    const AVStream& stream = *context->streams[audio];
    facts.audioCodec = avcodec_get_name(stream.codecpar->codec_id);
    facts.sampleRate = stream.codecpar->sample_rate;
    facts.channels = stream.codecpar->ch_layout.nb_channels;
    sound = decoderFor(stream);
  }

  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::int64_t samples = 0;
  auto drain = [&](AVCodecContext* codec, bool isPicture) {
    while (avcodec_receive_frame(codec, frame.get()) == 0) {
      if (isPicture) {
        const int number = frameNumberOf(brightness(*frame));
        if (facts.firstFrameNumber < 0) facts.firstFrameNumber = number;
        facts.lastFrameNumber = number;
      } else {
        samples += frame->nb_samples;
      }
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(context.get(), packet.get()) >= 0) {
    if (packet->stream_index == video && pictures) {
      ++facts.frames;
      avcodec_send_packet(pictures.get(), packet.get());
      drain(pictures.get(), true);
    } else if (packet->stream_index == audio && sound) {
      avcodec_send_packet(sound.get(), packet.get());
      drain(sound.get(), false);
    }
    av_packet_unref(packet.get());
  }
  if (pictures) {
    avcodec_send_packet(pictures.get(), nullptr);
    drain(pictures.get(), true);
  }
  if (sound) {
    avcodec_send_packet(sound.get(), nullptr);
    drain(sound.get(), false);
  }
  // The length the container states (the coder's padding trimmed), else
  // what decodes.
  if (audio >= 0 && context->streams[audio]->duration > 0) {
    const AVStream& stream = *context->streams[audio];
    facts.soundSeconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
  } else if (facts.sampleRate > 0) {
    facts.soundSeconds = static_cast<double>(samples) / facts.sampleRate;
  }
  return facts;
}

}  // namespace media_test
