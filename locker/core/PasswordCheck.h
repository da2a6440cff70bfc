#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace locker {

// Compares typed text with the stored password, ignoring letter case. The
// password windows ask on every timer tick, and an Argon2id verification takes
// a good part of a second, so the last answer is kept with a keyed digest of
// the text it was for (the text itself is not kept).
class PasswordCheck {
 public:
  PasswordCheck();

  // `stored` is empty (no password: only the empty text matches), an Argon2id
  // hash, or a clear-text password of an old record.
  bool matches(const std::string& stored, const std::string& typed);

  // The stored form of a new password: the hash of its case-folded text.
  static std::string hashFor(const std::string& password);

  // Letter case removed the way the windows' comparison ignores it.
  static std::string caseFolded(const std::string& text);

 private:
  using Digest = std::array<std::uint8_t, 32>;
  Digest digestOf(const std::string& text) const;

  std::array<std::uint8_t, 32> digestKey_{};
  std::string lastStored_;
  Digest lastTyped_{};
  bool lastAnswer_ = false;
  bool haveLast_ = false;
};

}  // namespace locker
