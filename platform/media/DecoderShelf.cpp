#include "platform/media/DecoderShelf.h"

#include <algorithm>

namespace platform {
namespace {

// Decoding this much further costs about what a seek back to a keyframe and
// the decoding from there cost.
constexpr double kLongestReadOn = 3;
// Part boundaries are the same times computed the same way; this only
// absorbs their conversion to seconds.
constexpr double kSameTime = 1e-9;

bool sameStream(const StreamDecoder& decoder, const std::filesystem::path& path, int stream,
                AVMediaType type) {
  return decoder.streamIndex() == stream && decoder.type() == type && decoder.path() == path;
}

}  // namespace

void DecoderShelf::put(std::unique_ptr<StreamDecoder> decoder, double usedUntil) {
  if (!decoder || decoder->failed()) return;
  std::erase_if(kept_, [&](const Kept& kept) {
    return sameStream(*kept.decoder, decoder->path(), decoder->streamIndex(), decoder->type());
  });
  kept_.push_back({std::move(decoder), usedUntil});
}

std::unique_ptr<StreamDecoder> DecoderShelf::take(const std::filesystem::path& path, int stream,
                                                  AVMediaType type, double from) {
  const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
    return sameStream(*kept.decoder, path, stream, type);
  });
  if (found == kept_.end()) return nullptr;
  std::unique_ptr<StreamDecoder> decoder = std::move(found->decoder);
  const double usedUntil = found->usedUntil;
  kept_.erase(found);
  if (from + kSameTime < usedUntil || from - usedUntil > kLongestReadOn) return nullptr;
  return decoder;
}

}  // namespace platform
