#pragma once

#include "platform/ui/MenuItem.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QMenuBar;

namespace platform {

// The program's menu bar, built once; every window that shows it (Window::SetMenuBar)
// shows the same menus and items.
class MenuBar {
 public:
  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  MenuItem& Append(const QString& name, const QString& caption);
  int Count() const { return static_cast<int>(menus_.size()); }
  MenuItem& Item(int index) const;  // throws OutOfBoundsException
  // A menu or item anywhere in the bar, by name; nullptr when there is none.
  MenuItem* Find(const QString& name) const;

  // Shows the menus in a window's Qt menu bar, now and as they are appended.
  void attach(QMenuBar* bar);

 private:
  std::vector<std::unique_ptr<MenuItem>> menus_;
  std::vector<QPointer<QMenuBar>> bars_;
};

}  // namespace platform
