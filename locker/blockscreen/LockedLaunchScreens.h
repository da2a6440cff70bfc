#pragma once

#include "platform/system/ProcessInfo.h"

#include <QTimer>

#include <functional>

namespace locker {

class BlockScreenWindow;

// The one owner of what the locker shows over a locked launch, following
// BlockState: raise() covers every screen but the main one and brings up the
// block screen over the main one for BlockState's blocked name; once the block
// screen has closed (answered) the covers go at once. Meanwhile the block
// screen keeps itself above every window that maps, and a monitor plugged in
// gets its cover.
class LockedLaunchScreens {
 public:
  static LockedLaunchScreens& shared();

  // A launch to block (`launch` is its process) or the idle time-out running
  // out (no process: the blocked name's first running copy is meant). A block
  // screen already up is reused: the panel centred again, the message for the
  // blocked name, what was typed kept; further covers are added. A block
  // screen that fails to come up is logged and tried again shortly, while
  // what it holds stays held: nothing ends unseen. Answers whether it is up.
  bool raise(const platform::ProcessInfo& launch = {});
  // A launch heard from its executable before its process is known: the
  // block screen comes up for the blocked name at once, and neither the
  // password nor Cancel acts on any process until raise() attaches it.
  void raiseAhead();
  // The launch raised ahead for turned out not to be blocked here: the block
  // screen closes as if it had never come up. A block attached meanwhile stays.
  void takeBack();

  // Brings up the block screen (BlockScreenWindow::instance); a test
  // replaces it to make it fail.
  std::function<BlockScreenWindow&()> openBlockScreen;

 private:
  LockedLaunchScreens();
  void closeCovers();
  void failed(const platform::ProcessInfo& launch, const char* why);

  QTimer retry_;
  platform::ProcessInfo retried_;
};

}  // namespace locker
