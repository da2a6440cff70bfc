#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace locker {

// The wrong passwords in a row and the wall-clock time of the last one, as
// a file keeps them between runs of the locker: "wrong <count>" and
// "last <milliseconds since 1970>", one a line.
struct KeptTries {
  // More than any wait needs: the waits stop growing long before.
  static constexpr int kMostWrong = 1000;

  int wrongInARow = 0;
  std::chrono::system_clock::time_point lastWrong{};

  bool operator==(const KeptTries&) const = default;
};

// What the file at `path` keeps; nothing when it is missing or is not such a
// file (it may hold anything). The count read is bounded by kMostWrong.
std::optional<KeptTries> readKeptTries(const std::string& path);

// Replaces the file atomically, readable by the user alone (0600).
bool writeKeptTries(const std::string& path, const KeptTries& tries);

}  // namespace locker
