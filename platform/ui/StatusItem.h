#pragma once

#include "platform/core/Event.h"

#include <QIcon>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;

namespace platform {

// The program's icon in the desktop's status area (the system tray) with its
// menu, which either mouse button opens. A tray icon carries no title text:
// what it shows is its icon, and its tooltip on hover (the program's name
// unless set).
class StatusItem {
 public:
  // One command of the menu. Its Action runs when the user chooses it.
  class MenuItem {
   public:
    MenuItem(QAction* action, bool enabled);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    Event<void()> Action;

    // The item's own state; while the whole status item is switched off every
    // item is unavailable, and each gets its own state back afterwards.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    std::string caption() const;
    QAction* action() const { return action_; }

   private:
    QAction* action_;
    bool enabled_ = true;
  };

  StatusItem();
  ~StatusItem();
  StatusItem(const StatusItem&) = delete;
  StatusItem& operator=(const StatusItem&) = delete;

  // Whether the desktop has a status area that can show the item.
  static bool available();

  void setIcon(const QIcon& icon);
  // An icon from width x height pixels, 4 bytes each (red, green, blue, alpha),
  // rows from the top, no padding. Throws std::invalid_argument when the
  // block's size does not match.
  void setImage(const std::vector<std::uint8_t>& rgba, int width, int height);
  void setToolTip(const std::string& text);

  // Appends a command to the menu; the item lives as long as the status item.
  MenuItem& addItem(const std::string& caption, bool enabled = true);
  void addSeparator();

  void show();
  void hide();
  bool visible() const;

  // Switches the whole item off and on: while off, every command of its menu
  // shows as unavailable and none can run.
  void setEnabled(bool enabled);
  bool enabled() const;

  QMenu* menu() const { return menu_.get(); }
  QSystemTrayIcon* trayIcon() const { return tray_.get(); }

 private:
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> tray_;  // goes before the menu it shows
  QActionGroup* commands_;                 // owned by menu_
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace platform
