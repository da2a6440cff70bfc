#include "DesktopSession.h"
#include "TestApps.h"
#include "TestUser.h"

#include "locker/core/LockerSettings.h"
#include "locker/core/PasswordCheck.h"
#include "tests/locker/support/LockerTests.h"
#include "tests/locker/prefstool/PrefsFileTool.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// `--write-prefs FILE PASSWORD NAME` stores the record of a later start with
// that password, hidden at launch, with NAME on the lock list
// (bench/launch_latency).
int writePrefs(const char* path, const char* password, const char* lockedName) {
  locker::LockerSettings record = locker::LockerSettings::firstRun(path);
  record.password = locker::PasswordCheck::hashFor(password);
  record.lockList = std::string(lockedName) + "\t\t";
  record.hideAtLaunch = 1;
  return lockertest::writePrefsFile(path, record);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write-prefs") == 0)
    return writePrefs(argv[2], argv[3], argv[4]);
  if (geteuid() == 0) return guardtest::runAsTestUser(argc, argv);
  // Xvfb, openbox and the test's applications go with this run.
  if (guardtest::underRootWrapper()) prctl(PR_SET_PDEATHSIG, SIGKILL);
  guardtest::apps::installTestApplications();
  // Before the application object: Qt starts on this desktop.
  guardtest::DesktopSession desktop;
  if (!desktop.available())
    std::fprintf(stderr, "no X desktop (%s): the tests that need one skip\n",
                 desktop.unavailableReason().c_str());
  return lockertest::runLockerTests(argc, argv);
}
