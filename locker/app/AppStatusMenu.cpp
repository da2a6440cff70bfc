#include "locker/app/App.h"

#include "locker/windowbase/Pictures.h"

#include <QPainter>

namespace locker {
namespace {

constexpr int kStatusIconSize = 16;
constexpr int kStatusArtSize = 128;

// The top-left 128 x 128 of a project picture, drawn scaled to the icon's size
// on a white ground.
QImage statusPicture(const platform::Picture& picture) {
  QImage image(kStatusIconSize, kStatusIconSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(0, 0, kStatusIconSize, kStatusIconSize), picture.pixmap(),
                     QRect(0, 0, kStatusArtSize, kStatusArtSize));
  return image;
}

}  // namespace

void App::createStatusMenu() {
  statusMenu().setPicture(statusPicture(statusColour()), statusPicture(statusMask()));
  statusMenu().addItems(kShowCommand, kHideCommand, kQuitCommand,
                      [this](int command) { StatusMenu_Action(command); });
  statusMenu().icon->show();
}

}  // namespace locker
