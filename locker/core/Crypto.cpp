#include "locker/core/Crypto.h"

#include <cstdlib>

namespace locker {

std::string prefsKey() {
  const char* override = std::getenv("VORSEL_PREFS_KEY");
  if (override != nullptr && *override != '\0') return override;
  return "Wux";
}

Crypto prefsCipher() {
  Crypto cipher;
  cipher.Init(prefsKey());
  return cipher;
}

}  // namespace locker
