#include "locker/core/PasswordCheck.h"

#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/system/PasswordHash.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <sodium.h>

namespace locker {

PasswordCheck::PasswordCheck() : mainThread_(std::make_unique<QObject>()) {
  if (sodium_init() < 0) throw platform::RuntimeError("libsodium could not start");
  randombytes_buf(digestKey_.data(), digestKey_.size());
}

PasswordCheck::~PasswordCheck() {
  if (worker_.joinable()) worker_.join();
}

std::string PasswordCheck::caseFolded(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .toCaseFolded()
      .toStdString();
}

std::string PasswordCheck::hashFor(const std::string& password) {
  return platform::PasswordHash::hash(caseFolded(password));
}

PasswordCheck::Digest PasswordCheck::digestOf(const std::string& text) const {
  Digest digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     digestKey_.data(), digestKey_.size());
  return digest;
}

bool PasswordCheck::matches(const std::string& stored, const std::string& typed) {
  if (stored.empty()) return typed.empty();
  if (!platform::PasswordHash::looksLikeHash(stored)) {
    return platform::equalsIgnoreCase(stored, typed);
  }
  const Digest typedDigest = digestOf(typed);
  if (remembers(stored, typedDigest)) return lastAnswer_;
  remember(stored, typedDigest, platform::PasswordHash::verify(stored, caseFolded(typed)));
  return lastAnswer_;
}

bool PasswordCheck::matchesLater(const std::string& stored, const std::string& typed,
                                 std::function<void(bool matches)> answer) {
  if (checking_) return false;
  checking_ = true;
  const Digest typedDigest = digestOf(typed);
  if (!platform::PasswordHash::looksLikeHash(stored) || remembers(stored, typedDigest)) {
    const bool matched = matches(stored, typed);
    answerLater([this, answer = std::move(answer), matched] {
      checking_ = false;
      answer(matched);
    });
    return true;
  }
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, stored, folded = caseFolded(typed), typedDigest,
                         answer = std::move(answer)]() mutable {
    const bool matched = platform::PasswordHash::verify(stored, folded);
    sodium_memzero(folded.data(), folded.size());
    answerLater([this, stored, typedDigest, answer = std::move(answer), matched] {
      remember(stored, typedDigest, matched);
      checking_ = false;
      answer(matched);
    });
  });
  return true;
}

void PasswordCheck::answerLater(std::function<void()> answer) {
  QMetaObject::invokeMethod(mainThread_.get(), std::move(answer), Qt::QueuedConnection);
}

bool PasswordCheck::remembers(const std::string& stored, const Digest& typed) const {
  return haveLast_ && lastStored_ == stored &&
         sodium_memcmp(lastTyped_.data(), typed.data(), typed.size()) == 0;
}

void PasswordCheck::remember(const std::string& stored, const Digest& typed, bool answer) {
  lastAnswer_ = answer;
  lastStored_ = stored;
  lastTyped_ = typed;
  haveLast_ = true;
}

}  // namespace locker
