#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QObject;

namespace locker {

// Compares typed text with the stored password, ignoring letter case. The
// password windows ask on every timer tick, and an Argon2id verification takes
// a good part of a second, so the last answer is kept with a keyed digest of
// the text it was for (the text itself is not kept).
class PasswordCheck {
 public:
  PasswordCheck();
  // Waits for a check under way.
  ~PasswordCheck();
  PasswordCheck(const PasswordCheck&) = delete;
  PasswordCheck& operator=(const PasswordCheck&) = delete;

  // `stored` is empty (no password: only the empty text matches), an Argon2id
  // hash, or a clear-text password of an old record.
  bool matches(const std::string& stored, const std::string& typed);

  // As matches, with the hash verified on a worker thread so that the
  // windows go on answering: `answer` runs on the calling (main) thread's
  // event loop once the check is done, never inside this call. Only one
  // check runs at a time: false, with nothing started, while one runs.
  bool matchesLater(const std::string& stored, const std::string& typed,
                    std::function<void(bool matches)> answer);
  bool checking() const { return checking_; }

  // The stored form of a new password: the hash of its case-folded text.
  static std::string hashFor(const std::string& password);

  // Letter case removed the way the windows' comparison ignores it.
  static std::string caseFolded(const std::string& text);

 private:
  using Digest = std::array<std::uint8_t, 32>;
  Digest digestOf(const std::string& text) const;
  // Answers on the main thread, after what the event loop already holds.
  void answerLater(std::function<void()> answer);
  bool remembers(const std::string& stored, const Digest& typed) const;
  void remember(const std::string& stored, const Digest& typed, bool answer);

  std::array<std::uint8_t, 32> digestKey_{};
  std::string lastStored_;
  Digest lastTyped_{};
  bool lastAnswer_ = false;
  bool haveLast_ = false;
  bool checking_ = false;
  std::thread worker_;
  // Lives on the main thread: answers are posted to it.
  std::unique_ptr<QObject> mainThread_;
};

}  // namespace locker
