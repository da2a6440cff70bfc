#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The readers under test take paths: each input becomes a file of the given
// name in a private folder made once per run (and removed at exit).
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
