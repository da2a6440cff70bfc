#include "cutter/windowbase/MainWindowFinder.h"

#include <utility>

namespace cutter {
namespace {

std::function<MainWindowReach*()>& finder() {
  static std::function<MainWindowReach*()> find;
  return find;
}

}  // namespace

MainWindowReach* openMainWindowReach() { return finder() ? finder()() : nullptr; }

platform::Window* openMainWindow() {
  MainWindowReach* main = openMainWindowReach();
  return main != nullptr ? &main->window() : nullptr;
}

void setMainWindowFinder(std::function<MainWindowReach*()> find) { finder() = std::move(find); }

}  // namespace cutter
