#include "Scratch.h"

#include "platform/files/SpecialFolders.h"
#include "tests/support/EnvironmentValue.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace platform::test {
namespace {

using test_support::EnvironmentValue;

using SpecialFoldersTest = Scratch;

TEST_F(SpecialFoldersTest, PreferencesFolderIsTheXdgConfigFolderMadeWhenMissing) {
  const EnvironmentValue config("XDG_CONFIG_HOME", path("deep/config"));
  const FolderItem prefs = PreferencesFolder();
  EXPECT_EQ(prefs.AbsolutePath(), path("deep/config") + "/");
  EXPECT_TRUE(prefs.Directory());
  EXPECT_EQ(modeOf(path("deep/config")), 0700u);
}

TEST_F(SpecialFoldersTest, RelativeXdgConfigFolderIsIgnored) {
  const EnvironmentValue home("HOME", folder);
  const EnvironmentValue config("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(PreferencesFolder().AbsolutePath(), path(".config/"));
}

TEST_F(SpecialFoldersTest, DesktopFolderFollowsUserDirsElseHomeDesktop) {
  const EnvironmentValue home("HOME", folder);
  const EnvironmentValue config("XDG_CONFIG_HOME", path("config"));
  EXPECT_EQ(DesktopFolder().NativePath(), path("Desktop"));

  ASSERT_EQ(::mkdir(path("config").c_str(), 0700), 0);
  writeBytes(path("config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(DesktopFolder().NativePath(), path("Schreibtisch"));
}

TEST_F(SpecialFoldersTest, TemporaryFolderIsPrivateAndTheSameThroughTheRun) {
  const FolderItem first = TemporaryFolder();
  ASSERT_TRUE(first.IsValid());
  EXPECT_TRUE(first.Directory());
  EXPECT_EQ(modeOf(first.NativePath()), 0700u);
  EXPECT_EQ(TemporaryFolder(), first);
  const char* tmp = std::getenv("TMPDIR");
  ASSERT_NE(tmp, nullptr);
  EXPECT_EQ(first.Parent(), FolderItem(tmp));
}

TEST_F(SpecialFoldersTest, TemporaryFolderIsMadeAgainWhenItWentAndInvalidWhenItCannotBe) {
  const FolderItem first = TemporaryFolder();
  ASSERT_TRUE(first.Directory());
  std::filesystem::remove_all(first.NativePath());
  {
    // A base that takes no folder, even from root.
    const EnvironmentValue unwritable("TMPDIR", "/proc");
    EXPECT_FALSE(TemporaryFolder().IsValid());
  }
  const FolderItem again = TemporaryFolder();
  ASSERT_TRUE(again.IsValid());
  EXPECT_TRUE(again.Directory());
  EXPECT_EQ(modeOf(again.NativePath()), 0700u);
  EXPECT_EQ(again.Parent(), first.Parent());
  EXPECT_EQ(TemporaryFolder(), again);
}

TEST_F(SpecialFoldersTest, TemporaryFolderGoesAwayWhenTheProgramEnds) {
  // A second run of this program makes its folder, fills it, names it and ends.
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string command = "FILES_TESTS_TEMPORARY_PROBE=1 '" + std::string(self) + "'";
  FILE* probe = ::popen(command.c_str(), "r");
  ASSERT_NE(probe, nullptr);
  char line[4096] = {};
  const bool named = std::fgets(line, sizeof line, probe) != nullptr;
  EXPECT_EQ(::pclose(probe), 0);
  ASSERT_TRUE(named);
  std::string made(line);
  if (!made.empty() && made.back() == '\n') made.pop_back();
  ASSERT_FALSE(made.empty());
  EXPECT_FALSE(FolderItem(made).Exists()) << made;
}

}  // namespace
}  // namespace platform::test
