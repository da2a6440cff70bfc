#pragma once

#include <QString>

#include <chrono>

namespace locker {

// What a password window shows while the next try must wait after too many
// wrong passwords; empty when it need not wait.
QString passwordWaitText(std::chrono::milliseconds left);

}  // namespace locker
