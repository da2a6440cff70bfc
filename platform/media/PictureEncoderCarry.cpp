#include "platform/media/PictureEncoderCarry.h"

#include "platform/media/PictureTrackEncoder.h"

namespace platform {

PictureEncoderCarry::PictureEncoderCarry() = default;
PictureEncoderCarry::~PictureEncoderCarry() = default;

void PictureEncoderCarry::keep(std::unique_ptr<PictureTrackEncoder> encoder) {
  encoder_ = std::move(encoder);
}

std::unique_ptr<PictureTrackEncoder> PictureEncoderCarry::take() { return std::move(encoder_); }

}  // namespace platform
