#pragma once

#include "platform/media/SoundWriter.h"

#include <span>
#include <string_view>

namespace cutter {

// One row of the audio cutter's output types: its text in the type menu,
// its part extension, and the kind of file its exporter writes.
struct SoundOutputRow {
  std::string_view menuText;
  std::string_view extension;
  platform::SoundFileKind kind;
};

// The rows in the type menu's order.
std::span<const SoundOutputRow> soundOutputRows();

// The row whose menu text is key, without regard to case; nullptr for none.
const SoundOutputRow* soundOutputFor(std::string_view key);

}  // namespace cutter
