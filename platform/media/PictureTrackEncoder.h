#pragma once

#include "platform/media/DecoderShelf.h"
#include "platform/media/MediaError.h"
#include "platform/media/MovieTrack.h"
#include "platform/media/MuxedFile.h"
#include "platform/media/PictureReader.h"
#include "platform/media/SourceSpan.h"
#include "platform/media/VideoContainer.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace platform {

class PictureEncoderCarry;

// Turns a picture track of a part movie into one picture stream of a movie
// file. A source picture belongs to the part whose times (start, end] hold
// its time plus half a frame (of the finest rate its pictures lie on,
// counted exactly in the stream's time base), so parts cut at shared times
// tile the source, a part starts with the picture nearest its start, and a
// picture exactly at a cut begins the part after it.
//
// QuickTime, MPEG-4 and M4V keep the source's own times: every picture of
// the part once, at its time (from the part's first picture on), lasting
// until the next picture, at the source's exact rate; a variable-rate source
// keeps its timing. DV runs at its standard's constant rate: output frames
// sit on that rate's grid of movie times and each shows the last source
// picture at or before it (half a frame's tolerance), which drops or
// repeats only what the change of rate asks.
//
// A part shorter than a frame still shows the picture at its start; pictures
// missing before the stream's first are that first one. Decoding starts from
// the keyframe before the segment, or goes on with a decoder an earlier part
// left on the shelf. Pictures are scaled with swscale to the track's size
// (rounded down to even numbers for 4:2:0), or to the DV frame for DV; the
// source's pixel shape is kept only when the size is the source's own.
//
// With a carry, an H.264 part hands its encoder on to the next part of the
// split when that part starts where this one ends (PictureEncoderCarry.h),
// and takes the encoder an earlier part left there when it fits.
class PictureTrackEncoder {
 public:
  static MediaError create(const MovieTrack& track, VideoContainer container, MuxedFile& file,
                           DecoderShelf* shelf, PictureEncoderCarry* carry,
                           std::unique_ptr<PictureTrackEncoder>* made);
  ~PictureTrackEncoder();
  PictureTrackEncoder(const PictureTrackEncoder&) = delete;
  PictureTrackEncoder& operator=(const PictureTrackEncoder&) = delete;

  // Seconds of pictures the stream gets, and of those encoded so far.
  double seconds() const { return total_; }
  double doneSeconds() const;
  bool finished() const { return segment_ >= segments_.size(); }

  // Encodes the next picture and writes what the encoder gives.
  MediaError step();
  // Flushes the encoder's delayed pictures, or, carried on, writes the last
  // of them and lets go of the file.
  MediaError finish();
  // The encoder went on into the next part and waits for its file.
  bool carriedOn() const { return carriedOn_; }
  // Where the pictures of a part of one stretch lie in the source: from its
  // first picture's time (the part's start when the stream starts later) to
  // where its last picture stops, which is the next picture's time (the
  // part's end when no picture follows); on the DV grid, the part's grid
  // frames. Complete once finished().
  SourceSpan sourceSpan() const;

 private:
  PictureTrackEncoder(MuxedFile& file, DecoderShelf* shelf, PictureEncoderCarry* carry)
      : file_(&file), shelf_(shelf), carry_(carry) {}
  MediaError setUp(const MovieTrack& track, VideoContainer container);
  MediaError openEncoder(VideoContainer container, const MovieTrack& track);

  // A cut of the segment being read: its movie time and the last timestamp
  // of a picture before it.
  struct Cut {
    double seconds = 0;
    std::optional<std::int64_t> lastStamp;
  };
  Cut cutAt(std::int64_t units) const;
  // Whether the picture after the current one lies before the cut.
  bool aheadBefore(const Cut& cut) const;

  // Source times: one picture of the segment per step.
  MediaError startOnSourceTimes();
  MediaError stepOnSourceTimes();
  std::int64_t outputTime(double seconds) const;
  // The DV grid: one grid point per step.
  MediaError startOnGrid();
  MediaError stepOnGrid();

  void endSegment();
  MediaError encode(AVFrame* picture, std::int64_t pts, std::int64_t duration);
  // The picture as the encoder takes it: the decoded one when its size and
  // layout already fit, else scaled.
  MediaError fitted(AVFrame* picture, AVFrame** result);
  MediaError send(AVFrame* frame);
  // Writes a packet of this part, its times counted from the part's start.
  MediaError deliver(AVPacket* packet);

  // Whether the next part can go on with this encoder: it is the part the
  // encoder went on into, at the same size and in the same container.
  bool goesOnWith(const MovieTrack& track, VideoContainer container) const;
  MediaError adopt(const MovieTrack& track, MuxedFile& file, DecoderShelf* shelf);
  // At the end of the part: encodes the next part's pictures, its first a
  // keyframe, until this part's last packet is out (carriedOn_).
  MediaError runOn();
  MediaError writeQueued();
  void dropQueued();

  static constexpr std::int64_t kNoNextPart = std::numeric_limits<std::int64_t>::max();

  MuxedFile* file_;  // nullptr once carried on
  DecoderShelf* shelf_;
  PictureEncoderCarry* carry_;
  VideoContainer container_ = VideoContainer::Mpeg4;
  bool onGrid_ = false;
  AVRational rate_{25, 1};      // the output's frame rate
  AVRational timeBase_{1, 25};  // the output's time unit
  // A picture belongs after a cut once its time plus this passes the cut:
  // half a frame of the finest rate its pictures lie on.
  AVRational tieTolerance_{1, 50};
  double halfFrame_ = 0.02;  // seconds, the same

  std::vector<TrackSegment> segments_;
  int timeScale_ = 1;
  std::size_t segment_ = 0;
  bool started_ = false;  // the current segment is being read
  double total_ = 0;      // seconds
  PictureReader reader_;

  // Source times: where the segment's pictures go in the output.
  double partStart_ = 0;  // seconds
  double partEnd_ = 0;
  Cut startCut_;
  Cut endCut_;
  double base_ = 0;                  // the movie time output time offset_ stands for
  std::optional<double> spanStart_;  // of the segment being read, in movie seconds
  std::optional<double> spanEnd_;
  std::int64_t offset_ = 0;    // output time of the segment's start
  std::int64_t nextTime_ = 0;  // output time at which the stream stands
  bool firstOfSegment_ = true;
  // The grid: [point_, gridEnd_) still to show, counted from movie time 0.
  std::int64_t point_ = 0;
  std::int64_t gridEnd_ = 0;

  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVFrame* scaled_ = nullptr;
  std::uint64_t scaledSerial_ = 0;  // the reader's picture scaled_ holds
  int scaledFromWidth_ = 0;         // what scaler_ was made for
  int scaledFromHeight_ = 0;
  AVPixelFormat scaledFromFormat_ = AV_PIX_FMT_NONE;
  AVPacket* packet_ = nullptr;
  AVPacket* held_ = nullptr;  // the newest packet, written once the next comes
  bool hasHeld_ = false;
  std::int64_t firstDts_ = AV_NOPTS_VALUE;
  std::map<std::int64_t, std::int64_t> durations_;  // by encoder time, for the packets

  // Carried from part to part, the encoder's times run on through the split.
  std::int64_t timelineOffset_ = 0;          // encoder time of output time 0 of the part being fed
  std::int64_t fileOffset_ = 0;              // encoder time of output time 0 of the file written
  std::int64_t nextPartFrom_ = kNoNextPart;  // encoder time of the next part's keyframe
  bool forceKeyframe_ = false;
  bool carriedOn_ = false;
  bool drained_ = false;  // the encoder was emptied and takes no more pictures
  // The source's picture as the encoder was set up for it.
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  AVRational sourceShape_{1, 1};
  std::deque<AVPacket*> queued_;  // the next part's packets, in encoder times
};

}  // namespace platform
