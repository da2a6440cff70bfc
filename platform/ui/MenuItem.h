#pragma once

#include "platform/core/Event.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace platform {

// Quit: the class library's quit item, which ends the program through
// Application::Quit when no handler took the command. About and Preferences are
// labels for the program's own items.
enum class MenuRole { Normal, Quit, About, Preferences };

// A menu item; with children it is a menu. "&" in a caption marks the access
// letter; a caption of "-" makes a separator. Shortcuts are written as on the
// original platform, "Cmd+Q" (Cmd stands for Ctrl here; a lone letter means Cmd+it).
class MenuItem {
 public:
  MenuItem(const QString& name, const QString& caption, const QString& shortcut = {},
           MenuRole role = MenuRole::Normal);
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const QString& Name() const { return name_; }
  QString Caption() const;
  void SetCaption(const QString& caption);
  QString Shortcut() const { return shortcut_; }
  void SetShortcut(const QString& shortcut);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // An auto-enabled item is enabled each time its menu opens; the others are
  // disabled then, and the active window's EnableMenuItems enables what it handles.
  void SetAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
  bool Checked() const;
  bool Visible() const;
  void SetVisible(bool visible);
  MenuRole Role() const { return role_; }
  bool IsSeparator() const;

  MenuItem& Append(const QString& name, const QString& caption, const QString& shortcut = {},
                   MenuRole role = MenuRole::Normal);
  int Count() const { return static_cast<int>(children_.size()); }
  MenuItem& Item(int index) const;             // throws OutOfBoundsException
  MenuItem* Child(const QString& name) const;  // a direct child, or nullptr
  MenuItem* Find(const QString& name);         // this item or any below it
  void Remove(int index);

  // Runs the command as the user's choice does: the active window's handler for
  // this item's name, then Action, then the role's own action; each true ends it.
  void Trigger();

  Event<bool()> Action;

  // The Qt action standing for this item in every menu bar that shows it.
  QAction* action() const { return action_.get(); }
  // Makes this item a menu even while it has no children.
  void makeMenu();

 private:
  void prepareToShow();

  QString name_;
  QString shortcut_;
  MenuRole role_;
  bool autoEnable_ = true;
  std::unique_ptr<QAction> action_;
  std::unique_ptr<QMenu> submenu_;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace platform
