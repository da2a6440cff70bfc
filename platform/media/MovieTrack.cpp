#include "platform/media/MovieTrack.h"

#include <cmath>
#include <utility>

namespace platform {

MovieTrack::MovieTrack(const SoundFormat& format) : mediaType_("soun"), format_(format) {}

MovieTrack::MovieTrack(std::string mediaType, const SoundFormat& format, double duration)
    : mediaType_(std::move(mediaType)),
      format_(format),
      frameAccurate_(false),
      duration_(duration) {}

std::unique_ptr<MovieTrack> MovieTrack::timedSound(const SoundFormat& format) {
  auto track = std::make_unique<MovieTrack>(format);
  track->frameAccurate_ = false;
  track->timed_ = true;
  return track;
}

std::unique_ptr<MovieTrack> MovieTrack::picture(int width, int height, int timeScale) {
  auto track = std::make_unique<MovieTrack>("vide", SoundFormat{}, 0.0);
  track->timed_ = true;
  track->width_ = width;
  track->height_ = height;
  track->timeScale_ = timeScale;
  return track;
}

double MovieTrack::Duration() const {
  if (!editable()) return duration_;
  return rate() > 0 ? static_cast<double>(frames_) / rate() : 0.0;
}

std::int64_t MovieTrack::frameAt(double seconds) const { return std::llround(seconds * rate()); }

bool MovieTrack::InsertSoundTrackSegment(const MovieTrack& source, double sourcePosition,
                                         double sourceDuration, double destinationPosition,
                                         bool /*copyMedia*/, bool /*showProgress*/) {
  if (!isSound() || !editable() || !source.isSound() || !source.editable()) return false;
  // An empty track takes the shape and kind of its first segment; exact and
  // decoded sources are not mixed.
  if (!segments_.empty() &&
      (!format_.sameShape(source.format_) || frameAccurate_ != source.frameAccurate_))
    return false;
  if (source.format_.sampleRate <= 0) return false;
  return insertSegment(source, sourcePosition, sourceDuration, destinationPosition);
}

bool MovieTrack::InsertVideoTrackSegment(const MovieTrack& source, double sourcePosition,
                                         double sourceDuration, double destinationPosition,
                                         bool /*copyMedia*/, bool /*showProgress*/) {
  if (!isVideo() || !source.isVideo() || !source.timed_ || timeScale_ <= 0 ||
      source.timeScale_ != timeScale_)
    return false;
  return insertSegment(source, sourcePosition, sourceDuration, destinationPosition);
}

bool MovieTrack::insertSegment(const MovieTrack& source, double sourcePosition,
                               double sourceDuration, double destinationPosition) {
  if (!std::isfinite(sourcePosition) || !std::isfinite(sourceDuration) ||
      !std::isfinite(destinationPosition) || sourceDuration < 0)
    return false;
  const std::int64_t from = source.frameAt(sourcePosition);
  const std::int64_t to = std::min(source.frameAt(sourcePosition + sourceDuration), source.frames_);
  if (from < 0 || from > source.frames_ || to < from) return false;
  if (segments_.empty() && isSound()) {
    format_ = source.format_;
    frameAccurate_ = source.frameAccurate_;
    timed_ = source.timed_;
  }
  const std::int64_t destination = frameAt(destinationPosition);
  if (destination < 0 || destination > frames_) return false;

  // The stretch [from, to) of the source, as pieces of its own segments.
  std::vector<TrackSegment> pieces;
  std::int64_t offset = 0;
  for (const TrackSegment& segment : source.segments_) {
    const std::int64_t begin = std::max(from, offset);
    const std::int64_t end = std::min(to, offset + segment.frames);
    if (begin < end) {
      TrackSegment piece = segment;
      piece.start = segment.start + (begin - offset);
      piece.frames = end - begin;
      pieces.push_back(std::move(piece));
    }
    offset += segment.frames;
  }
  insertAt(destination, std::move(pieces));
  return true;
}

void MovieTrack::appendSegment(const TrackSegment& segment) { insertAt(frames_, {segment}); }

void MovieTrack::insertAt(std::int64_t position, std::vector<TrackSegment> pieces) {
  // Split the segment that holds the position, then put the pieces between.
  std::vector<TrackSegment> result;
  result.reserve(segments_.size() + pieces.size() + 1);
  std::int64_t offset = 0;
  bool inserted = false;
  auto add = [&result](const TrackSegment& segment) {
    if (segment.frames <= 0) return;
    if (!result.empty() && result.back().continues(segment)) {
      result.back().frames += segment.frames;
    } else {
      result.push_back(segment);
    }
  };
  auto addPieces = [&] {
    for (const TrackSegment& piece : pieces) add(piece);
    inserted = true;
  };
  for (const TrackSegment& segment : segments_) {
    if (!inserted && position <= offset) addPieces();
    if (!inserted && position < offset + segment.frames) {
      TrackSegment head = segment;
      head.frames = position - offset;
      TrackSegment tail = segment;
      tail.start += head.frames;
      tail.frames -= head.frames;
      add(head);
      addPieces();
      add(tail);
    } else {
      add(segment);
    }
    offset += segment.frames;
  }
  if (!inserted) addPieces();
  segments_ = std::move(result);
  frames_ = 0;
  for (const TrackSegment& segment : segments_) frames_ += segment.frames;
}

}  // namespace platform
