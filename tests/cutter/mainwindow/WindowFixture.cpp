#include "WindowFixture.h"

namespace cutter_test {

void resetSettings() {
  cutter::App& app = cutter::App::instance();
  app.settings().set({.partLength = 5,
                      .splitMode = cutter::SplitMode::ByTime,
                      .includeDate = false,
                      .versionCheck = false});
  app.setMarkersHandedOver({});
  app.setMarkerCountHandedOver(0);
}

void WindowTest::SetUp() {
  resetSettings();
  openWindow();
}

}  // namespace cutter_test
