#include "platform/media/PictureReader.h"

#include <utility>

namespace platform {

PictureReader::PictureReader() : current_(av_frame_alloc()), ahead_(av_frame_alloc()) {}

PictureReader::~PictureReader() {
  av_frame_free(&ahead_);
  av_frame_free(&current_);
}

MediaError PictureReader::start(const TrackSegment& segment, double partStart, double seekTo,
                                DecoderShelf* shelf) {
  if (current_ == nullptr || ahead_ == nullptr) return MediaError::OutOfMemory;
  av_frame_unref(current_);
  av_frame_unref(ahead_);
  hasCurrent_ = hasAhead_ = false;
  ++serial_;
  if (shelf != nullptr)
    decoder_ = shelf->take(segment.source, segment.sourceStream, AVMEDIA_TYPE_VIDEO, partStart);
  if (!decoder_) {
    decoder_ = StreamDecoder::open(segment.source, segment.sourceStream, AVMEDIA_TYPE_VIDEO,
                                   StreamDecoder::Threads::All);
    if (!decoder_) return MediaError::InvalidMovie;
    if (!decoder_->seekBefore(seekTo))
      return decoder_->outOfMemory() ? MediaError::OutOfMemory : MediaError::CodecFailed;
  }
  return readAhead();
}

void PictureReader::stop(DecoderShelf* shelf, double partEnd) {
  if (!decoder_) return;
  if (shelf != nullptr) {
    // Given back in reverse: the current picture comes out first again.
    if (hasAhead_) decoder_->handBack(ahead_, aheadTime_);
    if (hasCurrent_) decoder_->handBack(current_, currentTime_);
    shelf->put(std::move(decoder_), partEnd);
  }
  decoder_.reset();
  hasCurrent_ = hasAhead_ = false;
}

MediaError PictureReader::advance() {
  if (!hasAhead_) return MediaError::None;
  ++serial_;
  std::swap(current_, ahead_);
  std::swap(currentTime_, aheadTime_);
  hasCurrent_ = hasAhead_;
  return readAhead();
}

MediaError PictureReader::readAhead() {
  hasAhead_ = decoder_->next(ahead_, &aheadTime_);
  if (!decoder_->failed()) return MediaError::None;
  return decoder_->outOfMemory() ? MediaError::OutOfMemory : MediaError::CodecFailed;
}

}  // namespace platform
