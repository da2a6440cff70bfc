#pragma once

#include "platform/media/DecoderShelf.h"
#include "platform/media/MediaError.h"
#include "platform/media/Movie.h"
#include "platform/media/PictureEncoderCarry.h"
#include "platform/media/VideoContainer.h"

#include <functional>

namespace platform {

// Writes a movie's first picture track and first sound track into fd as a
// movie file of the container (see PictureTrackEncoder and
// SoundTrackEncoder for how each is cut and encoded). Progress is told the
// share done (0..1) after every picture and every block of sound; returning
// false stops the export with Cancelled. Only fd is written; the caller owns it and the file's
// name. With a shelf, decoders go on from where an earlier export left them
// and are left there for the next (nullptr: each export reads on its own).
// With a carry, the picture encoder goes on from the part before when this
// part continues it, and on into the next part when that one continues this.
MediaError exportVideo(const Movie& movie, VideoContainer container, int fd,
                       const std::function<bool(double)>& progress, DecoderShelf* shelf = nullptr,
                       PictureEncoderCarry* carry = nullptr);

}  // namespace platform
