#include "GuardFixture.h"

#include "platform/system/DesktopEntries.h"
#include "platform/testing/EventPump.h"

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace guardtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::pumpUntil;

std::string home() { return std::getenv("HOME"); }

std::string xterm() { return QStandardPaths::findExecutable("xterm").toStdString(); }

// The name the desktop gives an entry's id just now.
std::string nameOfEntry(const std::string& id) {
  const platform::DesktopEntry* entry = platform::DesktopEntries::shared().snapshot()->byId(id);
  return entry != nullptr ? entry->name : std::string();
}

// The user's own desktop entry of the same id as the system's XTerm entry,
// naming /usr/bin/xterm "Notes" for as long as it lasts.
class RenamingEntry {
 public:
  static constexpr const char* kId = "debian-xterm.desktop";

  RenamingEntry() : path_(fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / kId) {
    std::ofstream(path_) << "[Desktop Entry]\nType=Application\nName=Notes\nExec=xterm\n";
  }
  ~RenamingEntry() {
    fs::remove(path_);
    pumpUntil([] { return nameOfEntry(kId) != "Notes"; });
  }
  RenamingEntry(const RenamingEntry&) = delete;
  RenamingEntry& operator=(const RenamingEntry&) = delete;

  bool seen() const {
    return pumpUntil([] { return nameOfEntry(kId) == "Notes"; });
  }

 private:
  fs::path path_;
};

// xterm copied with one byte added at its end: other bytes, the same build.
std::string lengthenedCopyOfXTerm() {
  const std::string copy = home() + "/copies/editor";
  if (!apps::copyProgram(xterm(), copy)) return {};
  std::ofstream(copy, std::ios::app | std::ios::binary).put('\n');
  return copy;
}

using LockedNamesTest = ListeningGuardTest;

// A locked application is known by its program, not only by names the user
// can change: the user's own entry renaming the program, or a copy of it run
// under a window class of its own, is blocked as what it is.
TEST_F(LockedNamesTest, RenamedOrCopiedProgramIsBlockedUnderItsLockedName) {
  if (nameOfEntry(RenamingEntry::kId) != apps::kTerminal)
    GTEST_SKIP() << "needs the system's XTerm entry";
  const std::string copy = lengthenedCopyOfXTerm();
  ASSERT_FALSE(copy.empty());
  const struct {
    const char* what;
    std::vector<std::string> command;
    bool renamed;
  } routes[] = {
      {"xterm renamed by the user's own entry", apps::terminalCommand(), true},
      {"a lengthened copy with a class of its own",
       {copy, "-class", "Editor", "-e", "/bin/sleep", "600"},
       false},
  };
  for (const auto& route : routes) {
    app.settings().edit([&](locker::LockerSettings& s) { s.lockList = apps::kTerminal + "\t\t"; });
    std::unique_ptr<RenamingEntry> entry;
    if (route.renamed) {
      entry = std::make_unique<RenamingEntry>();
      ASSERT_TRUE(entry->seen()) << route.what;
    }
    app.eventLog().clear();
    auto launched = launch(route.command);
    ASSERT_TRUE(waitForBlock(apps::kTerminal)) << route.what;
    // Raised ahead of its process on a loaded machine, the block acts on the
    // launch once it is attached.
    ASSERT_TRUE(pumpUntil([] { return !blockScreen()->launchAwaited; })) << route.what;
    cancel();
    EXPECT_TRUE(launched->waitForExit()) << route.what;
    EXPECT_EQ(actions(), (std::vector<std::string>{"Launched", "Blocked", "Cancelled"}))
        << route.what;
    EXPECT_EQ(records().back().what, apps::kTerminal) << route.what;
  }
}

}  // namespace
}  // namespace guardtest
