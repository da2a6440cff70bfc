// Start-up hooks. The launch guard brings the listener; the log mailer's
// socket lives in locker/mail, its methods in AppMail.cpp.
#include "locker/app/App.h"
#include "locker/blockscreen/LaunchGuard.h"

namespace locker {

void App::createListener() { createLaunchGuard(*this); }

void App::startListener() { startLaunchGuard(*this); }

}  // namespace locker
