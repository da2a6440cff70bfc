#pragma once

namespace locker {

class App;

// The guard's part of start-up. App::createListener calls createLaunchGuard:
// the listener goes into App.cae1. App::startListener, once App.timeout1
// exists, calls startLaunchGuard: the idle time-out becomes a Timeout (its
// period and mode kept) and the listener starts hearing launches.
void createLaunchGuard(App& app);
void startLaunchGuard(App& app);

}  // namespace locker
