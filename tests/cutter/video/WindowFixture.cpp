#include "WindowFixture.h"

namespace video_test {

void resetSettings() {
  VideoTestApp& app = testApp();
  app.settings().set({.partLength = 2,
                      .splitMode = cutter::SplitMode::ByTime,
                      .includeDate = false,
                      .versionCheck = false});
  app.setMarkersHandedOver({});
  app.setMarkerCountHandedOver(0);
  app.librariesPresent = true;
}

void WindowTest::SetUp() {
  resetSettings();
  openWindow();
}

}  // namespace video_test
