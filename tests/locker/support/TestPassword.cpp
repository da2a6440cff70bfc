#include "tests/locker/support/TestPassword.h"

#include "locker/core/PasswordCheck.h"

namespace lockertest {

const std::string& storedPassword() {
  static const std::string hash = locker::PasswordCheck::hashFor(kPassword);
  return hash;
}

}  // namespace lockertest
