#include "platform/ui/MenuBar.h"

#include "platform/core/Errors.h"

#include <QMenuBar>

namespace platform {

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

MenuItem& MenuBar::Append(const QString& name, const QString& caption) {
  menus_.push_back(std::make_unique<MenuItem>(name, caption));
  MenuItem& menu = *menus_.back();
  menu.makeMenu();
  for (const QPointer<QMenuBar>& bar : bars_) {
    if (bar) bar->addAction(menu.action());
  }
  return menu;
}

MenuItem& MenuBar::Item(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException();
  return *menus_[static_cast<size_t>(index)];
}

MenuItem* MenuBar::Find(const QString& name) const {
  for (const auto& menu : menus_) {
    if (MenuItem* found = menu->Find(name)) return found;
  }
  return nullptr;
}

void MenuBar::attach(QMenuBar* bar) {
  std::erase_if(bars_, [](const QPointer<QMenuBar>& known) { return known.isNull(); });
  bars_.emplace_back(bar);
  for (const auto& menu : menus_) bar->addAction(menu->action());
}

}  // namespace platform
