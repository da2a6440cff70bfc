#include "cutter/windowbase/MainWindowFinder.h"

#include <utility>

namespace cutter {
namespace {

std::function<platform::Window*()>& finder() {
  static std::function<platform::Window*()> find;
  return find;
}

}  // namespace

platform::Window* openMainWindow() { return finder() ? finder()() : nullptr; }

void setMainWindowFinder(std::function<platform::Window*()> find) { finder() = std::move(find); }

}  // namespace cutter
