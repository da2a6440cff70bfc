#include "locker/mainwindow/PasswordSheet.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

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
  if (parent.isVisible() && !parent.isMinimized()) {
    sheet.SetLeft(parent.Left() + 20);
    sheet.SetTop(parent.Top() + 20);
    return;
  }
  // Asked for from the status menu with the main window out of sight: where
  // the user is looking, the screen the pointer is on.
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  sheet.SetLeft(area.left() + (area.width() - sheet.Width()) / 2);
  sheet.SetTop(area.top() + (area.height() - sheet.Height()) / 2);
}

void setStatusItemEnabled(bool enabled) {
  LockerProgram& app = LockerProgram::current();
  if (app.statusMenu().icon) app.statusMenu().icon->setEnabled(enabled);
}

}  // namespace locker
