#include "Scratch.h"

#include "platform/files/Leftovers.h"
#include "platform/files/RunFolderHold.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace platform::test {
namespace {

// A pid that ran and ended: a child reaped at once.
pid_t endedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class LeftoversTest : public Scratch {
 protected:
  void makeFolder(const std::string& name) {
    ASSERT_TRUE(std::filesystem::create_directory(path(name)));
    writeBytes(path(name) + "/Temp part_1", "scratch");
  }
  void age(const std::string& name, std::time_t seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0},
                               {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
};

TEST_F(LeftoversTest, OnlyFoldersOfEndedRunsInOurPatternGo) {
  const std::string ended = std::to_string(endedPid());
  const std::string running = std::to_string(::getpid());
  makeFolder("QuillmarkAudio-" + ended + "-a1B2c3");
  makeFolder("QuillmarkAudio-" + running + "-a1B2c3");  // this run's
  makeFolder("QuillmarkAudio-1-a1B2c3");                // a running pid
  makeFolder("QuillmarkAudio-" + ended + "-a1B2");      // not mkdtemp's name
  makeFolder("QuillmarkVideo-" + ended + "-a1B2c3");    // another program's prefix
  makeFolder("QuillmarkAudio-a1B2c3");                  // earlier naming, no pid
  std::filesystem::create_directory_symlink(path("QuillmarkAudio-1-a1B2c3"),
                                            path("QuillmarkAudio-" + ended + "-zzzzzz"));

  removeFoldersOfEndedRuns(folder, "QuillmarkAudio");

  std::vector<std::string> kept = {"QuillmarkAudio-" + ended + "-a1B2",
                                   "QuillmarkAudio-" + ended + "-zzzzzz",
                                   "QuillmarkAudio-" + running + "-a1B2c3",
                                   "QuillmarkAudio-1-a1B2c3",
                                   "QuillmarkAudio-a1B2c3",
                                   "QuillmarkVideo-" + ended + "-a1B2c3"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(scratch.entries(), kept);
  EXPECT_EQ(readBytes(path("QuillmarkAudio-1-a1B2c3") + "/Temp part_1"), "scratch");
}

TEST_F(LeftoversTest, ARunFoldersLockTellsWhetherItsRunIsAliveWhateverItsPid) {
  // Pid 1 runs, as a pid used again by another program would.
  makeFolder("QuillmarkAudio-1-a1B2c3");
  writeBytes(path("QuillmarkAudio-1-a1B2c3") + "/" + RunFolderHold::kLockName, "");
  makeFolder("QuillmarkAudio-1-held12");
  const RunFolderHold hold(path("QuillmarkAudio-1-held12"));
  ASSERT_TRUE(hold.held());
  const std::string ended = std::to_string(endedPid());
  makeFolder("QuillmarkAudio-" + ended + "-held12");
  const RunFolderHold endedHold(path("QuillmarkAudio-" + ended + "-held12"));
  ASSERT_TRUE(endedHold.held());

  removeFoldersOfEndedRuns(folder, "QuillmarkAudio");

  std::vector<std::string> kept = {"QuillmarkAudio-" + ended + "-held12",
                                   "QuillmarkAudio-1-held12"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(scratch.entries(), kept);
}

TEST_F(LeftoversTest, SettingsLeftoversOfEndedRunsAndStaleOldCopiesGo) {
  char endedName[32];
  std::snprintf(endedName, sizeof endedName, ".partial-%07d-Xy12Ab", static_cast<int>(endedPid()));
  char runningName[32];
  std::snprintf(runningName, sizeof runningName, ".partial-%07d-Xy12Ab",
                static_cast<int>(::getpid()));
  for (const std::string& name :
       {std::string("QuillmarkAudio Prefs"), std::string(endedName), std::string(runningName),
        std::string(".QuillmarkAudio Prefs.k3J9aa"), std::string(".QuillmarkAudio Prefs.fresh1"),
        std::string(".Other Prefs.k3J9aa")})
    writeBytes(path(name), "x");
  age(".QuillmarkAudio Prefs.k3J9aa", 3600);
  age(".Other Prefs.k3J9aa", 3600);

  removeFileLeftovers(path("QuillmarkAudio Prefs"));

  EXPECT_EQ(scratch.entries(),
            (std::vector<std::string>{".Other Prefs.k3J9aa", ".QuillmarkAudio Prefs.fresh1",
                                      runningName, "QuillmarkAudio Prefs"}));
}

}  // namespace
}  // namespace platform::test
