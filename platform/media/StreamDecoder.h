#pragma once

#include "platform/media/FfmpegInput.h"
#include "platform/media/FrameDecoder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform {

// Decodes one picture or sound stream of a source file from any time of the
// movie on: it seeks to the keyframe before that time and decodes forward.
// Times are movie seconds, counted from the start of the file (its earliest
// stream), as the tracks of a movie opened for video editing count them. A
// damaged packet is dropped, as players do; a stream that cannot be read on
// ends there.
class StreamDecoder {
 public:
  using Threads = FrameDecoder::Threads;

  // nullptr when the file no longer opens, or stream is not of that type or
  // has no decoder.
  static std::unique_ptr<StreamDecoder> open(const std::filesystem::path& path, int stream,
                                             AVMediaType type, Threads threads = Threads::One);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // The stream decoded; only while the decoder has not failed (a failed
  // reopen leaves no file).
  const AVStream& stream() const { return decoder_->stream(); }

  // Makes the next frame start at or before movie time `seconds`. Seeks land
  // on a keyframe at or before the time asked; a demuxer that lands later is
  // asked again further back, and one that cannot seek is read from the
  // start. False on a failure.
  bool seekBefore(double seconds);
  // The next frame and its movie time in seconds; false at the end of the
  // stream and on a failure (failed()).
  bool next(AVFrame* frame, double* seconds);
  bool failed() const { return failed_; }
  // Whether the failure was memory running out.
  bool outOfMemory() const { return outOfMemory_; }
  // Hands a frame taken with next() back: the next call to next() gives it
  // again, before anything not yet handed out. Frames handed back come out
  // in the reverse order. Takes the frame's data and leaves it empty.
  void handBack(AVFrame* frame, double seconds);
  // Where movie time 0 lies on the stream's clock, in AV_TIME_BASE units.
  std::int64_t fileStart() const { return fileStartStamp_; }
  const std::filesystem::path& path() const { return path_; }
  int streamIndex() const { return stream_; }
  AVMediaType type() const { return type_; }

 private:
  StreamDecoder() = default;
  struct Held {
    AVFrame* frame;
    double seconds;
  };

  bool setUp(const std::filesystem::path& path, int stream, AVMediaType type);
  void dropHeld();
  void release();
  bool seekTo(double seconds);
  bool decode(AVFrame* frame, double* seconds);
  bool receive(AVFrame* frame);
  double timeOf(const AVFrame& frame);

  std::filesystem::path path_;
  AVMediaType type_ = AVMEDIA_TYPE_UNKNOWN;
  Threads threads_ = Threads::One;
  std::unique_ptr<FfmpegInput> input_;
  std::unique_ptr<FrameDecoder> decoder_;
  int stream_ = -1;
  std::vector<Held> held_;  // handed back or decoded while positioning; the last goes out first
  double fileStart_ = 0;    // the stream clock's time of movie time 0
  std::int64_t fileStartStamp_ = 0;  // the same in AV_TIME_BASE units
  double lastEnd_ = 0;               // where the last frame ended, for frames without a time
  bool fresh_ = true;                // nothing read since the file was opened
  bool failed_ = false;
  bool outOfMemory_ = false;
};

}  // namespace platform
