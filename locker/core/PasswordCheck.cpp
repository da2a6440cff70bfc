#include "locker/core/PasswordCheck.h"

#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/system/PasswordHash.h"

#include <QString>

#include <sodium.h>

namespace locker {

PasswordCheck::PasswordCheck() {
  if (sodium_init() < 0) throw platform::RuntimeError("libsodium could not start");
  randombytes_buf(digestKey_.data(), digestKey_.size());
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
  if (haveLast_ && lastStored_ == stored &&
      sodium_memcmp(lastTyped_.data(), typedDigest.data(), typedDigest.size()) == 0) {
    return lastAnswer_;
  }
  lastAnswer_ = platform::PasswordHash::verify(stored, caseFolded(typed));
  lastStored_ = stored;
  lastTyped_ = typedDigest;
  haveLast_ = true;
  return lastAnswer_;
}

}  // namespace locker
