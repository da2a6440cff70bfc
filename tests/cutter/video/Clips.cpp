#include "Clips.h"

#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace video_test {
namespace {

struct Closer {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
  void operator()(AVPacket* p) const { av_packet_free(&p); }
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

}  // namespace

void runFfmpeg(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  ASSERT_EQ(test_support::runProgram(args), 0) << "ffmpeg failed making " << args.back();
}

void makeClip(const std::filesystem::path& path, double seconds, bool withSound,
              bool withPictures) {
  const std::string length = std::to_string(seconds);
  std::vector<std::string> args;
  if (withPictures)
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=" + length});
  if (withSound)
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + length});
  if (withPictures) args.insert(args.end(), {"-c:v", "libx264", "-g", "12", "-pix_fmt", "yuv420p"});
  if (withSound) args.insert(args.end(), {"-ac", "2", "-c:a", "aac"});
  args.push_back(path.string());
  runFfmpeg(args);
}

PartFacts readPart(const std::filesystem::path& path) {
  PartFacts facts;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return facts;
  std::unique_ptr<AVFormatContext, Closer> context(raw);
  if (avformat_find_stream_info(context.get(), nullptr) < 0) return facts;
  facts.opened = true;
  const int video = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (video >= 0) {
    const AVStream& stream = *context->streams[video];
    facts.videoCodec = avcodec_get_name(stream.codecpar->codec_id);
    facts.width = stream.codecpar->width;
    facts.height = stream.codecpar->height;
    facts.frameRate =
        av_q2d(stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate);
  }
  std::unique_ptr<AVCodecContext, Closer> sound;
  int sampleRate = 0;
  if (audio >= 0) {
    const AVStream& stream = *context->streams[audio];
    facts.audioCodec = avcodec_get_name(stream.codecpar->codec_id);
    sampleRate = stream.codecpar->sample_rate;
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    sound.reset(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(sound.get(), stream.codecpar) < 0 ||
        avcodec_open2(sound.get(), codec, nullptr) < 0)
      sound.reset();
  }
  std::unique_ptr<AVPacket, Closer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, Closer> frame(av_frame_alloc());
  std::int64_t samples = 0;
  const auto drain = [&] {
    while (avcodec_receive_frame(sound.get(), frame.get()) == 0) samples += frame->nb_samples;
  };
  while (av_read_frame(context.get(), packet.get()) >= 0) {
    if (packet->stream_index == video) ++facts.frames;
    if (packet->stream_index == audio && sound) {
      avcodec_send_packet(sound.get(), packet.get());
      drain();
    }
    av_packet_unref(packet.get());
  }
  if (sound) {
    avcodec_send_packet(sound.get(), nullptr);
    drain();
  }
  if (sampleRate > 0) facts.soundSeconds = static_cast<double>(samples) / sampleRate;
  return facts;
}

}  // namespace video_test
