#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace media_test {

// A file or case name as a parameterised test's name, which takes letters,
// digits and "_" only.
inline std::string testNameOf(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace media_test
