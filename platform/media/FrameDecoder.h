#pragma once

#include "platform/media/FfmpegInput.h"

#include <cstdint>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform {

// The decode loop of one stream of an open file, as FFmpeg's examples write
// it: receive a frame, else read and send the next packet of the stream,
// and at the end of the file drain what the decoder still holds. Every other
// stream is skipped by the demuxer. A damaged packet is dropped, as players
// do; a damaged stretch that nothing follows ends the stream, and only a
// failure to read (the deadline, memory, the disk) is a failure.
class FrameDecoder {
 public:
  // One thread suits a preview that decodes a picture now and then; an
  // export decodes every frame and keeps the cores busy with frame and slice
  // threads.
  enum class Threads { One, All };

  // nullptr when stream is not of that type or has no decoder. input stays
  // the caller's and outlives the decoder.
  static std::unique_ptr<FrameDecoder> open(FfmpegInput& input, int stream, AVMediaType type,
                                            Threads threads = Threads::One);
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  const AVCodecContext& codec() const { return *codec_; }
  const AVStream& stream() const { return *input_.context()->streams[stream_]; }
  int streamIndex() const { return stream_; }

  // The next frame into frame (unreferenced first); false at the end of the
  // stream and on a failure.
  bool receive(AVFrame* frame);
  bool ended() const { return ended_; }
  bool failed() const { return failed_; }
  // Whether the failure was memory running out.
  bool outOfMemory() const { return outOfMemory_; }

  // Goes to the keyframe at or before timestamp (in the stream's time base)
  // and forgets what the decoder held. False when the demuxer cannot seek;
  // the loop is then where it was.
  bool seek(std::int64_t timestamp);

 private:
  FrameDecoder(FfmpegInput& input, int stream) : input_(input), stream_(stream) {}
  void fail(int averror);

  FfmpegInput& input_;
  int stream_;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  bool draining_ = false;
  bool ended_ = false;
  bool failed_ = false;
  bool outOfMemory_ = false;
};

}  // namespace platform
