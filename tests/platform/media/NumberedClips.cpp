#include "NumberedClips.h"

#include "ClipDecoders.h"
#include "tests/support/RunProgram.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace media_test {
namespace {

// The mean brightness of the middle of one half of a picture.
double brightness(const AVFrame& frame, bool rightHalf) {
  const int from = rightHalf ? frame.width * 5 / 8 : frame.width / 8;
  const int to = rightHalf ? frame.width * 7 / 8 : frame.width * 3 / 8;
  double sum = 0;
  int count = 0;
  for (int y = frame.height / 4; y < frame.height * 3 / 4; ++y) {
    for (int x = from; x < to; ++x) {
      sum += frame.data[0][y * frame.linesize[0] + x];
      ++count;
    }
  }
  return count > 0 ? sum / count : 0;
}

int codeOf(double level) { return static_cast<int>(std::lround((level - 16) / 7)); }

}  // namespace

namespace {

constexpr const char* kNumbering =
    ",geq=lum='if(lt(X,W/2),16+7*mod(N,30),16+7*mod(floor(N/30),30))':cb=128:cr=128";

// Encodes the numbered pictures with sound as every clip here is encoded;
// a sound given keeps its channels, the sine is made stereo.
bool encodeNumbered(const std::filesystem::path& path, const std::string& pictures, double seconds,
                    const std::string& sound, const std::vector<std::string>& outputOptions) {
  const std::string sine =
      "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds);
  std::vector<std::string> args = {"ffmpeg",
                                   "-nostdin",
                                   "-v",
                                   "error",
                                   "-y",
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   pictures,
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   sound.empty() ? sine : sound,
                                   "-c:v",
                                   "libx264",
                                   "-g",
                                   "12",
                                   "-pix_fmt",
                                   "yuv420p",
                                   "-c:a",
                                   "aac"};
  if (sound.empty()) args.insert(args.end(), {"-ac", "2"});
  args.insert(args.end(), outputOptions.begin(), outputOptions.end());
  args.push_back(path.string());
  return test_support::runProgram(args) == 0;
}

}  // namespace

bool makeNumberedClip(const std::filesystem::path& path, const std::string& rate, double seconds,
                      bool variable, const std::string& sound) {
  std::string pictures =
      "color=c=black:s=160x120:r=" + rate + ":d=" + std::to_string(seconds) + kNumbering;
  // Every fifth picture stands three picture times.
  if (variable) pictures += ",setpts='(N+2*floor(N/5))/(FRAME_RATE*TB)'";
  return encodeNumbered(path, pictures, seconds, sound,
                        variable ? std::vector<std::string>{"-fps_mode", "passthrough", "-shortest"}
                                 : std::vector<std::string>{});
}

bool makeGappedClip(const std::filesystem::path& path, double seconds,
                    const std::vector<std::string>& muxing) {
  // Of every 30 pictures of the grid the last three and the first three stay.
  const std::string pictures = "color=c=black:s=160x120:r=60:d=" + std::to_string(seconds) +
                               kNumbering + ",select='lt(mod(n\\,30)\\,3)+gt(mod(n\\,30)\\,26)'";
  std::vector<std::string> options = {"-fps_mode", "passthrough", "-shortest"};
  options.insert(options.end(), muxing.begin(), muxing.end());
  return encodeNumbered(path, pictures, seconds, {}, options);
}

NumberedPictures readNumberedPictures(const std::filesystem::path& path) {
  NumberedPictures facts;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return facts;
  std::unique_ptr<AVFormatContext, FormatCloser> context(raw);
  if (avformat_find_stream_info(context.get(), nullptr) < 0) return facts;
  const int video = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (video < 0) return facts;
  const AVStream& pictureStream = *context->streams[video];
  facts.rateNum = pictureStream.avg_frame_rate.num;
  facts.rateDen = pictureStream.avg_frame_rate.den;
  auto pictures = decoderFor(pictureStream);
  std::unique_ptr<AVCodecContext, CodecFreer> sound;
  if (audio >= 0) sound = decoderFor(*context->streams[audio]);
  if (!pictures) return facts;

  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::map<std::int64_t, int> byTime;  // showing order
  std::int64_t firstStart = INT64_MAX, lastEnd = INT64_MIN;
  std::int64_t samples = 0;
  const auto drain = [&](AVCodecContext* codec, bool isPicture) {
    while (avcodec_receive_frame(codec, frame.get()) == 0) {
      if (isPicture) {
        byTime[frame->best_effort_timestamp] =
            codeOf(brightness(*frame, true)) * 30 + codeOf(brightness(*frame, false));
      } else {
        samples += frame->nb_samples;
      }
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(context.get(), packet.get()) >= 0) {
    if (packet->stream_index == video) {
      firstStart = std::min(firstStart, packet->pts);
      lastEnd = std::max(lastEnd, packet->pts + packet->duration);
      avcodec_send_packet(pictures.get(), packet.get());
      drain(pictures.get(), true);
    } else if (packet->stream_index == audio && sound) {
      avcodec_send_packet(sound.get(), packet.get());
      drain(sound.get(), false);
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(pictures.get(), nullptr);
  drain(pictures.get(), true);
  // Lengths as the container states them (the end of the last picture, the
  // sound without the coder's padding); from the packets where it does not.
  if (sound) {
    avcodec_send_packet(sound.get(), nullptr);
    drain(sound.get(), false);
    const AVStream& soundStream = *context->streams[audio];
    facts.soundSeconds =
        soundStream.duration > 0
            ? static_cast<double>(soundStream.duration) * av_q2d(soundStream.time_base)
            : static_cast<double>(samples) / sound->sample_rate;
  }
  const double unit = av_q2d(pictureStream.time_base);
  for (const auto& [time, number] : byTime) {
    facts.numbers.push_back(number);
    facts.times.push_back(static_cast<double>(time - firstStart) * unit);
  }
  if (pictureStream.duration > 0)
    facts.pictureSeconds = static_cast<double>(pictureStream.duration) * unit;
  else if (lastEnd > firstStart)
    facts.pictureSeconds = static_cast<double>(lastEnd - firstStart) * unit;
  return facts;
}

}  // namespace media_test
