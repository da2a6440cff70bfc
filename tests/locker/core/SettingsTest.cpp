#include "locker/core/LockerSettings.h"
#include "locker/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using locker::LockerSettings;
using locker::Settings;

struct Signals {
  int changed = 0;
  int saved = 0;

  explicit Signals(Settings& settings) {
    QObject::connect(&settings, &Settings::changed, [this] { ++changed; });
    QObject::connect(&settings, &Settings::saved, [this] { ++saved; });
  }
};

TEST(Settings, OneChangedSignalPerChangeAndNoneForTheSameValues) {
  Settings settings;
  Signals heard(settings);
  settings.edit([](LockerSettings& s) {
    s.lockList = "Safari\t";
    s.lockAll = true;
  });
  EXPECT_EQ(heard.changed, 1);
  settings.edit([](LockerSettings& s) { s.lockAll = true; });
  settings.set(settings.value());
  EXPECT_EQ(heard.changed, 1) << "nothing differs";
  settings.edit([](LockerSettings& s) { s.locksDisabled = true; });
  EXPECT_EQ(heard.changed, 2) << "this run's own values are settings too";
  EXPECT_FALSE(settings.unsaved()) << "setting a value marks nothing";
  EXPECT_EQ(heard.saved, 0);
}

TEST(Settings, APortNumberNoPortHasIsTheDefaultPort) {
  const struct {
    std::int32_t set;
    std::int32_t held;
  } cases[] = {{2525, 2525}, {0, 0}, {65535, 65535}, {65536, 25}, {99999, 25}, {-1, 25}};
  for (const auto& c : cases) {
    Settings settings;
    settings.edit([&c](LockerSettings& s) { s.smtpPort = c.set; });
    EXPECT_EQ(settings.value().smtpPort, c.held) << c.set;
  }
}

TEST(Settings, ARecordReadKeepsThisRunsOwnValues) {
  Settings settings;
  settings.edit([](LockerSettings& s) {
    s.idleTimeoutOn = true;
    s.idleTimeoutMinutes = 7;
    s.locksDisabled = true;
    s.addingByLaunch = true;
    s.lockList = "Before\t";
  });
  Signals heard(settings);
  LockerSettings stored = LockerSettings::firstRun("/p");
  stored.lockList = "Safari\tMail\t";
  stored.smtpPort = 70000;
  settings.load(stored.joinRecord());
  EXPECT_EQ(settings.value().lockList, "Safari\tMail\t");
  EXPECT_EQ(settings.value().smtpPort, 25);
  EXPECT_TRUE(settings.value().idleTimeoutOn);
  EXPECT_EQ(settings.value().idleTimeoutMinutes, 7);
  EXPECT_TRUE(settings.value().locksDisabled);
  EXPECT_TRUE(settings.value().addingByLaunch);
  EXPECT_EQ(heard.changed, 1);
  EXPECT_FALSE(settings.unsaved()) << "what was read is what the file holds";
}

TEST(Settings, UnsavedUntilSavedOrGivenUp) {
  Settings settings;
  Signals heard(settings);
  settings.markUnsaved();
  EXPECT_TRUE(settings.unsaved());
  settings.markSaved();
  EXPECT_FALSE(settings.unsaved());
  EXPECT_EQ(heard.saved, 1);
  settings.markUnsaved();
  settings.forgetUnsaved();
  EXPECT_FALSE(settings.unsaved());
  EXPECT_EQ(heard.saved, 1) << "given up is not saved";
}

}  // namespace
