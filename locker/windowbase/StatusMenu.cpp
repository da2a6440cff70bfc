#include "locker/windowbase/StatusMenu.h"

#include <algorithm>

namespace locker {

void StatusMenu::create() {
  icon = std::make_unique<platform::StatusItem>();
  // The items of an earlier icon went with it.
  showItem = hideItem = quitItem = nullptr;
  items.assign(1, nullptr);
}

void StatusMenu::setPicture(const QImage& colour, const QImage& mask) {
  icon->setImage(pictureBlock(colour, mask), colour.width(), colour.height());
}

void StatusMenu::addItems(int show, int hide, int quit, const std::function<void(int)>& command) {
  items.assign(1, nullptr);
  showItem = &icon->addItem("Show", false);
  showItem->Action = [command, show] { command(show); };
  items.push_back(showItem);
  hideItem = &icon->addItem("Hide", true);
  hideItem->Action = [command, hide] { command(hide); };
  items.push_back(hideItem);
  icon->addSeparator();
  items.push_back(nullptr);
  quitItem = &icon->addItem("Quit", true);
  quitItem->Action = [command, quit] { command(quit); };
  items.push_back(quitItem);
}

std::vector<std::uint8_t> StatusMenu::pictureBlock(const QImage& image, const QImage& mask) {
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

}  // namespace locker
