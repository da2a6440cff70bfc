#pragma once

namespace locker {

class App;
class LaunchListener;

// The guard's part of start-up. App::createListener calls createLaunchGuard:
// the listener goes into App.cae1. App::startListener, once App.timeout1
// exists, calls startLaunchGuard: the idle time-out becomes a RelockTimer (its
// period and mode kept) and the listener starts hearing launches.
void createLaunchGuard(App& app);
void startLaunchGuard(App& app);

// What the listener's decisions do on the screen: a block brings up the block
// screen over the launch; the end of the last timed application stops the
// idle time-out.
void connectToBlockScreen(LaunchListener& listener);

}  // namespace locker
