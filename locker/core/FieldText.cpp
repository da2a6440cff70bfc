#include "locker/core/FieldText.h"

namespace locker {

bool fieldTextAllowed(std::string_view text) {
  if (text.find("<del>") != std::string_view::npos) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace locker
