#pragma once

#include "platform/media/StreamDecoder.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// Decoders kept from one part of a split to the next. A part that starts
// where an earlier one stopped goes on decoding from there, so a split reads
// its source once instead of seeking back to a keyframe and decoding that
// stretch again for every part. Used by one thread at a time.
class DecoderShelf {
 public:
  // Puts a decoder away that has handed out everything of its stream before
  // movie time `usedUntil` that its part needed; the frames it still holds
  // for later parts stay in it (StreamDecoder::handBack). It replaces a
  // decoder of the same stream put away earlier.
  void put(std::unique_ptr<StreamDecoder> decoder, double usedUntil);
  // The decoder of that stream whose part ended at or before `from` and not
  // so long before it that seeking would be cheaper; nullptr for none.
  std::unique_ptr<StreamDecoder> take(const std::filesystem::path& path, int stream,
                                      AVMediaType type, double from);

 private:
  struct Kept {
    std::unique_ptr<StreamDecoder> decoder;
    double usedUntil;
  };
  std::vector<Kept> kept_;
};

}  // namespace platform
