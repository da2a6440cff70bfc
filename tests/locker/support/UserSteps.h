#pragma once

namespace locker {
class MainWin;
}

namespace lockertest {

// Shows the main window and opens `tab` as the user does: clicks its tab and,
// when the prompt asks, types kPassword and presses Enter. Fails the running
// test when the tab's content does not show.
void openTabAsUser(locker::MainWin& win, int tab);

}  // namespace lockertest
