#include "platform/system/PasswordHash.h"

#include "platform/core/Errors.h"

#include <sodium.h>

#include <array>
#include <string_view>

namespace platform::PasswordHash {
namespace {

void startSodium() {
  // sodium_init is thread-safe and answers 1 once it has already run.
  static const bool started = sodium_init() >= 0;
  if (!started) throw RuntimeError("libsodium could not be started");
}

constexpr std::string_view kArgon2idPrefix = "$argon2id$";
constexpr std::string_view kArgon2iPrefix = "$argon2i$";

}  // namespace

std::string hash(const std::string& password) {
  startSodium();
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw RuntimeError("password hashing ran out of memory");
  return std::string(out.data());
}

bool verify(const std::string& hash, const std::string& password) {
  if (!looksLikeHash(hash)) return false;
  startSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool looksLikeHash(const std::string& text) {
  if (text.size() >= crypto_pwhash_STRBYTES) return false;
  if (text.find('\0') != std::string::npos) return false;
  return text.starts_with(kArgon2idPrefix) || text.starts_with(kArgon2iPrefix);
}

}  // namespace platform::PasswordHash
