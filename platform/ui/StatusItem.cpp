#include "platform/ui/StatusItem.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <stdexcept>

namespace platform {

StatusItem::MenuItem::MenuItem(QAction* action, bool enabled) : action_(action) {
  setEnabled(enabled);
  QObject::connect(action_, &QAction::triggered, action_, [this] { Action(); });
}

void StatusItem::MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

std::string StatusItem::MenuItem::caption() const { return action_->text().toStdString(); }

StatusItem::StatusItem()
    : menu_(std::make_unique<QMenu>()),
      tray_(std::make_unique<QSystemTrayIcon>()),
      commands_(new QActionGroup(menu_.get())) {
  commands_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  tray_->setContextMenu(menu_.get());
  // The menu is the item's only use, so the left button opens it as the
  // right one does (the menu bar's status items open theirs on any click).
  QObject::connect(tray_.get(), &QSystemTrayIcon::activated, menu_.get(),
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger && !menu_->isVisible())
                       menu_->popup(QCursor::pos());
                   });
  // Hovering names the program until it says more.
  tray_->setToolTip(QCoreApplication::applicationName());
}

StatusItem::~StatusItem() = default;

bool StatusItem::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void StatusItem::setIcon(const QIcon& icon) { tray_->setIcon(icon); }

void StatusItem::setImage(const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("status item image does not match its size");
  const QImage image(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888);
  // QImage only borrows the bytes; the pixmap takes its own copy.
  tray_->setIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void StatusItem::setToolTip(const std::string& text) {
  tray_->setToolTip(QString::fromStdString(text));
}

StatusItem::MenuItem& StatusItem::addItem(const std::string& caption, bool enabled) {
  QAction* action = menu_->addAction(QString::fromStdString(caption));
  commands_->addAction(action);
  items_.push_back(std::make_unique<MenuItem>(action, enabled));
  return *items_.back();
}

void StatusItem::addSeparator() { menu_->addSeparator(); }

void StatusItem::show() { tray_->show(); }

void StatusItem::hide() { tray_->hide(); }

bool StatusItem::visible() const { return tray_->isVisible(); }

// A disabled group disables its actions, even against trigger(), and gives
// each back the state it was last set to when it is enabled again.
void StatusItem::setEnabled(bool enabled) { commands_->setEnabled(enabled); }

bool StatusItem::enabled() const { return commands_->isEnabled(); }

}  // namespace platform
