#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/MovieTrack.h"
#include "platform/media/MuxedFile.h"
#include "platform/media/StreamDecoder.h"
#include "platform/media/VideoContainer.h"

#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace platform {

// Turns a picture track of a part movie into one picture stream of a movie
// file. The output runs at a constant rate: the first source's frame rate,
// or the DV standard's nearest to it. Output frames sit on that rate's grid
// of movie times, and a segment [start, end) gets the grid points that fall
// inside it (in the track's time units, rounded as the track rounds), so
// segments cut at shared times tile the source without a picture twice or
// missing. Each grid point shows the last source picture at or before it
// (half a frame's tolerance); a grid point before the stream's first picture
// shows that first picture, one after its last holds the last. Decoding
// starts from the keyframe before the segment, so cuts fall on any frame.
// Pictures are scaled with swscale to the track's size (rounded down to even
// numbers for 4:2:0), or to the DV frame for DV; the source's pixel shape is
// kept only when the size is the source's own.
class PictureTrackEncoder {
 public:
  static MediaError create(const MovieTrack& track, VideoContainer container, MuxedFile& file,
                           std::unique_ptr<PictureTrackEncoder>* made);
  ~PictureTrackEncoder();
  PictureTrackEncoder(const PictureTrackEncoder&) = delete;
  PictureTrackEncoder& operator=(const PictureTrackEncoder&) = delete;

  // Seconds of pictures the stream gets, and of those encoded so far.
  double seconds() const;
  double doneSeconds() const;
  bool finished() const { return segment_ >= plan_.size(); }

  // Encodes the next picture and writes what the encoder gives.
  MediaError step();
  // Flushes the encoder's delayed pictures.
  MediaError finish();

 private:
  // The grid points of one segment: [first, end) counted from movie time 0.
  struct Stretch {
    TrackSegment segment;
    std::int64_t first = 0;
    std::int64_t end = 0;
  };

  PictureTrackEncoder(MuxedFile& file) : file_(file) {}
  MediaError setUp(const MovieTrack& track, VideoContainer container);
  MediaError openEncoder(VideoContainer container, const MovieTrack& track, const AVStream& source);
  void plan(const MovieTrack& track);
  std::int64_t gridPoint(std::int64_t unit, int timeScale) const;
  MediaError startStretch();
  MediaError pickPicture(std::int64_t point);
  MediaError encode(AVFrame* frame);

  MuxedFile& file_;
  AVRational rate_{25, 1};
  std::vector<Stretch> plan_;
  std::size_t segment_ = 0;
  std::int64_t point_ = 0;  // the next grid point of the current stretch
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;

  std::unique_ptr<StreamDecoder> decoder_;
  AVFrame* current_ = nullptr;    // the picture shown now
  AVFrame* lookahead_ = nullptr;  // the next decoded picture
  double lookaheadTime_ = 0;
  bool hasCurrent_ = false;
  bool hasLookahead_ = false;
  bool scaledIsCurrent_ = false;

  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVFrame* scaled_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace platform
