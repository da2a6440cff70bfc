// The launch guard's listener, which the block screen's library wires up.
#include "locker/app/App.h"
#include "locker/blockscreen/LaunchGuard.h"

namespace locker {

void App::createListener() { createLaunchGuard(*this); }

void App::startListener() { startLaunchGuard(*this); }

}  // namespace locker
