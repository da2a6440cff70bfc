#include "locker/core/KeptTries.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedRead.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace locker {
namespace {

// The file is two short lines: anything longer is not ours.
constexpr std::size_t kLongestFile = 256;
// The end of the year 2199, in milliseconds: later times are no times of ours,
// and the clock's nanoseconds end in 2262.
constexpr std::int64_t kLatestTime = 7258118399999;

// The number after `key` and a space on the line that starts with it.
std::optional<std::int64_t> numberAfter(std::string_view text, std::string_view key) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ') continue;
    const std::string_view digits = line.substr(key.size() + 1);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeptTries> readKeptTries(const std::string& path) {
  const platform::ReadResult file = platform::readRegularFile(path, kLongestFile);
  if (!file) return std::nullopt;
  const std::optional<std::int64_t> wrong = numberAfter(file.bytes, "wrong");
  const std::optional<std::int64_t> last = numberAfter(file.bytes, "last");
  if (!wrong || !last || *wrong < 0 || *last < 0 || *last > kLatestTime) return std::nullopt;
  KeptTries kept;
  kept.wrongInARow = static_cast<int>(std::min<std::int64_t>(*wrong, KeptTries::kMostWrong));
  kept.lastWrong = std::chrono::system_clock::time_point(std::chrono::milliseconds(*last));
  return kept;
}

bool writeKeptTries(const std::string& path, const KeptTries& tries) {
  const auto last =
      std::chrono::duration_cast<std::chrono::milliseconds>(tries.lastWrong.time_since_epoch());
  const std::string text = "wrong " + std::to_string(tries.wrongInARow) + "\nlast " +
                           std::to_string(last.count()) + "\n";
  return platform::writeFileAtomically(path, text, 0600).ok;
}

}  // namespace locker
