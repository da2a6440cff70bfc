#pragma once

#include <memory>
#include <optional>

namespace platform {

class PictureTrackEncoder;

// The picture encoder of one split, handed from a part to the next part
// when that part starts on the frame where the last one ended: the H.264
// encoder is set up, filled and emptied once a split instead of once a part.
// At the end of a part the encoder goes on with the next part's pictures,
// the first one forced to a keyframe, until the part's last packet is out;
// the packets from that keyframe on wait here for the next part's file, with
// its times counted from zero. Any other next part gets an encoder of its
// own. Used by one thread at a time.
class PictureEncoderCarry {
 public:
  // A stretch of the movie, in seconds.
  struct Stretch {
    double start = 0;
    double length = 0;
  };

  PictureEncoderCarry();
  ~PictureEncoderCarry();
  PictureEncoderCarry(const PictureEncoderCarry&) = delete;
  PictureEncoderCarry& operator=(const PictureEncoderCarry&) = delete;

  // The part planned after the one exported next; nullopt when there is none.
  void setNextPart(std::optional<Stretch> next) { next_ = next; }
  const std::optional<Stretch>& nextPart() const { return next_; }

  // Whether an encoder waits for the next part.
  bool holdsEncoder() const { return encoder_ != nullptr; }
  void keep(std::unique_ptr<PictureTrackEncoder> encoder);
  std::unique_ptr<PictureTrackEncoder> take();

 private:
  std::optional<Stretch> next_;
  std::unique_ptr<PictureTrackEncoder> encoder_;
};

}  // namespace platform
