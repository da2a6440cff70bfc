#pragma once

#include "platform/media/DecoderShelf.h"
#include "platform/media/MediaError.h"
#include "platform/media/MovieTrack.h"
#include "platform/media/MuxedFile.h"
#include "platform/media/SourceSpan.h"
#include "platform/media/StreamDecoder.h"
#include "platform/media/VideoContainer.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace platform {

// Turns a timed sound track of a part movie into one sound stream of a movie
// file: AAC at the source's rate (48 kHz when AAC has no such rate), mono or
// stereo, for QuickTime, MPEG-4 and M4V; 48 kHz stereo 16-bit PCM for DV.
// Each segment plays exactly the source's sample frames [start, end):
// decoding starts before the segment and the samples before it are dropped.
// The stream gets exactly the segments' length at the output rate: what a
// source lacks (it started late, or ended early) is silence. With a shelf,
// a segment goes on with the decoder an earlier part left there when it
// starts where that part ended, and leaves its own for the next.
//
// A track of one segment can follow the pictures instead: it plays the
// source from the span's start to its end, so the sound starts and stops
// with the part's pictures. Until the end is known it reads the source only
// as far as the pictures surely go, and waits when it needs more.
class SoundTrackEncoder {
 public:
  static MediaError create(const MovieTrack& track, VideoContainer container, MuxedFile& file,
                           DecoderShelf* shelf, std::unique_ptr<SoundTrackEncoder>* made);
  ~SoundTrackEncoder();
  SoundTrackEncoder(const SoundTrackEncoder&) = delete;
  SoundTrackEncoder& operator=(const SoundTrackEncoder&) = delete;

  // Makes the stream last at least this long (with silence): DV writes a
  // frame only once it has the sound for it.
  void lastAtLeast(double seconds);
  double seconds() const;
  double doneSeconds() const;
  bool finished() const { return !endOpen_ && written_ >= total_; }

  // Whether the track is one segment, which can follow a span.
  bool oneSegment() const { return segments_.size() == 1; }
  // Takes what the pictures know of their span so far; called again as they
  // learn more. The start is taken once, before any sound is read.
  void follow(const SourceSpan& span);
  // The next block needs source the pictures have not reached yet.
  bool waiting() const { return following_ && (!startKnown_ || blocked_); }

  // Encodes the next block of samples and writes what the encoder gives;
  // does nothing while waiting.
  MediaError step();
  // Flushes the encoder's delayed samples.
  MediaError finish();

 private:
  SoundTrackEncoder(MuxedFile& file, const MovieTrack& track, DecoderShelf* shelf)
      : file_(file), track_(track), shelf_(shelf) {}
  MediaError setUp(VideoContainer container);
  MediaError fill(int wanted);
  MediaError startSegment();
  void endSegment();
  MediaError feed(const AVFrame& frame, std::int64_t skip, std::int64_t count);
  // Resamples count frames of input; nullptr flushes the resampler.
  MediaError convert(const uint8_t** input, int count);
  // Silence for source frames the source does not have.
  MediaError pushSourceSilence(std::int64_t sourceFrames);
  // Silence of output samples, straight into the fifo.
  MediaError pushSilence(std::int64_t samples);
  MediaError encode(AVFrame* frame);
  std::int64_t outputAt(std::int64_t sourceFrames) const;

  MuxedFile& file_;
  const MovieTrack& track_;
  DecoderShelf* shelf_;
  int blockSize_ = 1024;
  std::vector<TrackSegment> segments_;
  std::int64_t total_ = 0;    // output samples the stream gets
  std::int64_t least_ = 0;    // output samples the stream gets at least
  std::int64_t written_ = 0;  // output samples encoded

  // Following a span: the source frame the end lies past while it is open.
  bool following_ = false;
  bool startKnown_ = false;
  bool endOpen_ = false;
  std::int64_t readLimit_ = 0;
  bool blocked_ = false;  // the last step stopped at readLimit_

  // The source side: the segment being read and the next source frame due.
  std::size_t segment_ = 0;
  std::int64_t sourceDone_ = 0;     // source frames of the segments before this one
  std::int64_t next_ = 0;           // the next source frame of this segment to feed
  std::int64_t framePosition_ = 0;  // the source frame the next decoded frame starts at
  bool positioned_ = false;         // framePosition_ is known
  std::unique_ptr<StreamDecoder> decoder_;
  bool sourcesEnded_ = false;
  int decodedFormat_ = -1;  // what the resampler was made for
  int decodedChannels_ = 0;

  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  AVFrame* decoded_ = nullptr;
  AVFrame* block_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace platform
