#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// A four-character code as a 32-bit number, first character in the high byte.
// Shorter texts are padded with spaces, as the Mac pads "M4V" to "M4V ".
constexpr std::uint32_t fourCC(std::string_view text) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto byte = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    value = (value << 8) | byte;
  }
  return value;
}

}  // namespace platform
