#include "locker/mainwindow/PasswordSheet.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"

namespace locker {

platform::WindowDesign passwordSheetDesign() {
  return {.title = QString(),
          .width = 380,
          .height = 300,
          .visible = false,
          .closeButton = false,
          .minimizeButton = true,
          .maximizeButton = false,
          .resizable = false,
          .stayOnTop = true};
}

void closeAsCancel(platform::Window& sheet, std::function<void()> cancel) {
  sheet.CancelClose = [cancel = std::move(cancel)](bool appQuitting) {
    if (appQuitting) return false;
    cancel();
    return true;
  };
}

void placeOverMainWin(platform::Window& sheet) {
  const MainWin& parent = MainWin::instance();
  sheet.SetLeft(parent.Left() + 20);
  sheet.SetTop(parent.Top() + 20);
}

void setStatusItemEnabled(bool enabled) {
  LockerProgram& app = LockerProgram::current();
  if (app.statusMenu.icon) app.statusMenu.icon->setEnabled(enabled);
}

}  // namespace locker
