#include "locker/core/App.h"

#include "locker/core/Pictures.h"

#include <QPainter>

#include <algorithm>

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

void App::createstatusitemmenu() {
  const QImage colour = statusPicture(icon());
  const QImage mask = statusPicture(icon2());
  e->setImage(makepictureblock(colour, mask), colour.width(), colour.height());
  addmenuitem();
  e->show();
}

std::vector<std::uint8_t> App::makepictureblock(const QImage& image, const QImage& mask) {
  const int width = std::min(image.width(), mask.width());
  const int height = std::min(image.height(), mask.height());
  std::vector<std::uint8_t> block(static_cast<std::size_t>(width) * height * 4);
  std::size_t index = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb c = image.pixel(x, y);
      block[index] = static_cast<std::uint8_t>(qRed(c));
      block[index + 1] = static_cast<std::uint8_t>(qGreen(c));
      block[index + 2] = static_cast<std::uint8_t>(qBlue(c));
      block[index + 3] = static_cast<std::uint8_t>(qRed(mask.pixel(x, y)));
      index += 4;
    }
  }
  return block;
}

void App::addmenuitem() {
  // The items of an earlier status item went with it.
  items.assign(1, nullptr);
  cShowMenu = &e->addItem("Show", false);
  cShowMenu->Action = [this] { StatusMenu_Action(kShowCommand); };
  items.push_back(cShowMenu);

  cHideMenu = &e->addItem("Hide", true);
  cHideMenu->Action = [this] { StatusMenu_Action(kHideCommand); };
  items.push_back(cHideMenu);

  e->addSeparator();
  items.push_back(nullptr);

  cQuitMenu = &e->addItem("Quit", true);
  cQuitMenu->Action = [this] { StatusMenu_Action(kQuitCommand); };
  items.push_back(cQuitMenu);
}

}  // namespace locker
