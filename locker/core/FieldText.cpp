#include "locker/core/FieldText.h"

#include <algorithm>

namespace locker {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

}  // namespace

bool fieldTextAllowed(std::string_view text) {
  return text.find("<del>") == std::string_view::npos &&
         std::none_of(text.begin(), text.end(), isControl);
}

std::string controlsAsSpaces(std::string text) {
  std::replace_if(text.begin(), text.end(), isControl, ' ');
  return text;
}

}  // namespace locker
