#include "platform/media/SoundSourceCarry.h"

namespace platform {

RenderedSources SoundSourceCarry::take() {
  RenderedSources sources;
  for (auto& [key, kept] : kept_) {
    if (FileIdentity::of(std::get<0>(key)) == kept.identity)
      sources.emplace(key, std::move(kept.source));
  }
  kept_.clear();
  return sources;
}

void SoundSourceCarry::keep(RenderedSources sources) {
  kept_.clear();
  for (auto& [key, source] : sources) {
    // Only sources read with exact frames: a reader of another kind may not
    // seek back to what a fresh one would give.
    if (std::get<1>(key) != SourceKind::Sndfile || !source.reader) continue;
    if (const auto identity = FileIdentity::of(std::get<0>(key)))
      kept_.emplace(key, Kept{std::move(source), *identity});
  }
}

}  // namespace platform
