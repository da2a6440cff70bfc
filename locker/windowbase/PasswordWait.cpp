#include "locker/windowbase/PasswordWait.h"

namespace locker {

QString passwordWaitText(std::chrono::milliseconds left) {
  if (left <= std::chrono::milliseconds::zero()) return {};
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  return seconds == 1
             ? QStringLiteral("Too many wrong passwords: try again in 1 second.")
             : QStringLiteral("Too many wrong passwords: try again in %1 seconds.").arg(seconds);
}

}  // namespace locker
