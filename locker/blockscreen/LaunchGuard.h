#pragma once

namespace locker {

class LockerProgram;
class LaunchListener;

// The guard's part of start-up. App::createListener calls createLaunchGuard:
// the listener is made. App::startListener calls startLaunchGuard: the idle
// time-out locks again when it runs out, the listener starts hearing launches
// and the next block screen is prepared. stopLaunchGuard drops the listener.
void createLaunchGuard(LockerProgram& app);
void startLaunchGuard(LockerProgram& app);
void stopLaunchGuard();
// Once the settings are read at start-up: the locked applications already
// running are blocked (LaunchListener::blockLockedAlreadyRunning).
void blockLockedAlreadyRunning();

// The listener while the guard runs; nullptr before it is made.
LaunchListener* launchListener();

// What the listener's decisions do on the screen: a block brings up the block
// screen over the launch; the end of the last timed application stops the
// idle time-out.
void connectToBlockScreen(LaunchListener& listener);

// What the listener reads of the application object and hands back to it: the
// settings and switches its decisions read, the locker's name, the event log
// its records go to and the log mailer's alert for a block.
void connectToApp(LaunchListener& listener, LockerProgram& app);

}  // namespace locker
