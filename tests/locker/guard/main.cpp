#include "DesktopSession.h"
#include "TestApps.h"
#include "TestUser.h"

#include "locker/core/App.h"
#include "locker/core/Crypto.h"
#include "locker/core/LockerPrefsRecord.h"
#include "locker/core/PasswordCheck.h"
#include "locker/core/PrefsFile.h"

#include <QInputDevice>

#include <gtest/gtest.h>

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
  locker::LockerPrefsRecord record = locker::LockerPrefsRecord::firstRun(path);
  record.password = locker::PasswordCheck::hashFor(password);
  record.blocklist = std::string(lockedName) + "\t\t";
  record.hideset = 1;
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  if (!locker::PrefsFile::write(path, record.join(), cipher)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 2;
  }
  return 0;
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
  // Qt's input-device list is freed at exit in reverse order of making; made
  // first, it outlives the application object that still refers to it.
  QInputDevice::devices();
  locker::App app(argc, argv, platform::VersionInfo{"Vorsel", 2, 1, 0, 0});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
