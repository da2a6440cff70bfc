#pragma once

#include "platform/ui/StatusItem.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace locker {

// The tray icon and its menu: Show, Hide, a separator and Quit.
class StatusMenu {
 public:
  using MenuItem = platform::StatusItem::MenuItem;

  std::unique_ptr<platform::StatusItem> icon;
  MenuItem* showItem = nullptr;  // owned by icon
  MenuItem* hideItem = nullptr;  // owned by icon
  MenuItem* quitItem = nullptr;  // owned by icon
  // The items in the order built after one empty slot; the separator has no
  // command object and holds nullptr.
  std::vector<MenuItem*> items{nullptr};

  // A fresh icon without items.
  void create();
  // The icon's picture from a colour image and a mask whose red is the alpha.
  void setPicture(const QImage& colour, const QImage& mask);
  // Builds the items; each raises `command` with its id (show, hide, quit).
  void addItems(int show, int hide, int quit, const std::function<void(int)>& command);

  // RGBA bytes of the smaller of the two sizes: colour from image, alpha from
  // the red of mask.
  static std::vector<std::uint8_t> pictureBlock(const QImage& image, const QImage& mask);
};

}  // namespace locker
