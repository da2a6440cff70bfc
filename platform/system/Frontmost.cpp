#include "platform/system/Frontmost.h"

#include <QGuiApplication>
#include <QWindow>

#include <filesystem>
#include <system_error>

namespace platform::Frontmost {
namespace {

bool isShownMainWindow(const QWindow* window) {
  const Qt::WindowType type = window->type();
  return window->isVisible() &&
         (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool);
}

}  // namespace

void bringToFront() {
  QWindow* toActivate = QGuiApplication::focusWindow();
  if (!toActivate) toActivate = QGuiApplication::modalWindow();
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!isShownMainWindow(window)) continue;
    window->raise();
    if (!toActivate) toActivate = window;
  }
  if (toActivate) toActivate->requestActivate();
}

void sendToBack() {
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (isShownMainWindow(window)) window->lower();
}

std::string ownExecutable() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace platform::Frontmost
