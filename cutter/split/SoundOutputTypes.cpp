#include "cutter/split/SoundOutputTypes.h"

#include "platform/core/Strings.h"

namespace cutter {
namespace {

constexpr SoundOutputRow kSoundOutputs[] = {
    {"AIFF", ".AIFF", platform::SoundFileKind::Aiff},
    {"WAV", ".WAV", platform::SoundFileKind::Wav},
};

}  // namespace

std::span<const SoundOutputRow> soundOutputRows() { return kSoundOutputs; }

const SoundOutputRow* soundOutputFor(std::string_view key) {
  for (const SoundOutputRow& row : kSoundOutputs) {
    if (platform::equalsIgnoreCase(key, row.menuText)) return &row;
  }
  return nullptr;
}

}  // namespace cutter
