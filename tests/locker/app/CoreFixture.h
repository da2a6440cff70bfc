#pragma once

#include "locker/app/App.h"
#include "locker/launch/BlockState.h"
#include "locker/windowbase/LockerMenuBar.h"
#include "tests/locker/support/LockerTest.h"
#include "tests/locker/support/PrefsRecord.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace lockertest {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every property of the application object back at its start value and no
// preferences file, as at a first start; each test then sets what it needs.
class CoreTest : public LockerTest {
 protected:
  void SetUp() override {
    std::filesystem::remove(app.prefsFilePath());
    resetApp();
  }

  void resetApp() override {
    LockerTest::resetApp();
    locker::BlockState::shared().blockedName.clear();
    app.settings().edit([&](locker::LockerSettings& s) {
      s.carriedField8.clear();
      s.carriedField9.clear();
      s.prefsPath.clear();
      s.carriedFlag12 = false;
    });
    locker::BlockState::shared().timedApplications.clear();
    app.startHidden = false;
  }

  // The status item and its menu, as start-up builds them before reading.
  void buildStatusMenu() {
    app.statusMenu().icon = std::make_unique<platform::StatusItem>();
    app.createStatusMenu();
  }
};

}  // namespace lockertest
