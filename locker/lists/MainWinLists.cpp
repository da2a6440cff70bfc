// The one write-back of the Protect tab's two lists into the settings.
#include "locker/core/App.h"
#include "locker/lists/ListNames.h"
#include "locker/mainwindow/MainWin.h"
#include "platform/ui/ListBox.h"

namespace locker {
namespace {

// Stores one list and sorts it; the string keeps the rows' order before the sort.
void writeBack(platform::ListBox& list, std::string& stored, App& app) {
  if (list.ListCount() == 0) return;
  stored = appListString(list);
  app.prefchange = true;
  list.PressHeader(0);
}

}  // namespace

void MainWin::UpdateList() {
  App& app = App::instance();
  app.settings.ignoreList.clear();
  app.settings.lockList.clear();
  writeBack(*IgnoreList, app.settings.ignoreList, app);
  writeBack(*BlockList, app.settings.lockList, app);
  app.setprefs();
  // Saved once more at quit, whatever this save did.
  app.prefchange = true;
}

}  // namespace locker
