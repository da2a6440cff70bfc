// The split settings value: every value it holds is one the split can use,
// and its one change signal fires once per real change.
#include "cutter/settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cutter::test {
namespace {

TEST(SplitSettingsTest, PartLengthsAreBroughtIntoRange) {
  struct Case {
    double given;
    double held;
  } cases[] = {
      {0, 60},
      {-30, 60},
      {0.5, 60},
      {std::nan(""), 60},
      {1, 1},
      {2.5, 2.5},
      {99999, 99999},
      {100000, 99999},
      {std::numeric_limits<double>::infinity(), 99999},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.set({.partLength = c.given});
    EXPECT_EQ(settings.value().partLength, c.held) << c.given;
  }
}

TEST(SplitSettingsTest, ModesWithoutAButtonSelectTheFirst) {
  Settings settings;
  settings.set({.splitMode = static_cast<SplitMode>(7),
                .fileNaming = static_cast<FileNaming>(0),
                .folderChoice = static_cast<FolderChoice>(4)});
  EXPECT_EQ(settings.value().splitMode, SplitMode::ByMarkers);
  EXPECT_EQ(settings.value().fileNaming, FileNaming::SourceName);
  EXPECT_EQ(settings.value().folderChoice, FolderChoice::BesideSource);
}

TEST(SplitSettingsTest, ChangedFiresOnceForEachRealChange) {
  Settings settings;
  int changes = 0;
  QObject::connect(&settings, &Settings::changed, [&changes] { ++changes; });
  settings.set({.partLength = 30});
  EXPECT_EQ(changes, 1);
  settings.set({.partLength = 30});
  settings.set({.partLength = 30.0});
  settings.set(settings.value());
  EXPECT_EQ(changes, 1);
  // A value that validates to what is held is no change either.
  settings.set({.partLength = 0});
  settings.set({.partLength = -1});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(settings.value().partLength, 60);
  settings.set({.partLength = 60, .includeDate = false, .versionCheck = true});
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace cutter::test
