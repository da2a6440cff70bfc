#pragma once

#include <string>

namespace locker {

// What is known of one launch when it is heard.
struct LaunchFacts {
  std::string name{};         // the application's name ("" when it has none)
  std::string role{};         // its role ("Terminal", ...), which a list may name instead
  bool application = false;   // an application, not a command-line tool
  bool lockerItself = false;  // the locker's own name
  bool blockScreenUp = false;
  bool coversUp = false;  // covers over the other screens, with or without the block screen
};

// The settings the decision reads.
struct LockSettings {
  std::string lockList{};    // name + TAB per row
  std::string ignoreList{};  // name + TAB per row
  bool lockAll = false;      // "Lock all applications"
  bool locksOff = false;     // "Disable Locks"
  bool addByLaunch = false;  // "Lock/Ignore by launch"
};

// What the guard does with the launch, in this order: turn it away (quit,
// else kill) while the block screen is up, and stop there when that worked;
// else block it and/or offer it for the lists.
struct LaunchVerdict {
  bool turnAway = false;
  bool block = false;
  bool offer = false;

  bool operator==(const LaunchVerdict&) const = default;
};

// The launch rule. Under "Lock all applications" every application but the
// locker itself is blocked unless it is ignored; otherwise a name on the lock
// list is blocked whatever its kind and even when it is ignored too. Nothing
// is blocked while locks are off, covers are up or the block screen is up,
// nor a name that is empty or one space. An application on neither list is
// offered in add-by-launch mode.
LaunchVerdict decideLaunch(const LaunchFacts& launch, const LockSettings& settings);

}  // namespace locker
