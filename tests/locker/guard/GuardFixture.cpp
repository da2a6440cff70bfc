#include "GuardFixture.h"

#include "locker/blockscreen/LaunchGuard.h"
#include "locker/core/PasswordCheck.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "tests/locker/support/PromptInput.h"

#include <filesystem>

namespace guardtest {
namespace {

// Hashing takes a good part of a second: once per run.
const std::string& passwordHash() {
  static const std::string hash = locker::PasswordCheck::hashFor(kPassword);
  return hash;
}

}  // namespace

void GuardTest::SetUp() {
  app.settings().edit([&](locker::LockerSettings& s) { s.password = passwordHash(); });
  state().blockedName.clear();
  app.passwordTries() = locker::PasswordTries{};
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList.clear();
    s.ignoreList.clear();
    s.locksDisabled = s.addingByLaunch = false;
    s.lockAll = false;
  });
  state().end();
  state().timedApplications.clear();
  app.settings().edit([&](locker::LockerSettings& s) { s.logOn = true; });
  app.eventLog().clear();
  app.settings().edit([&](locker::LockerSettings& s) { s.idleTimeoutOn = false; });
  app.setMainWindowHidden(false);
  app.settings().edit(
      [](locker::LockerSettings& s) { s.mailOn = s.mailOnLock = s.mailOnUnlock = false; });
  app.statusMenu().icon = std::make_unique<platform::StatusItem>();
  locker::resetIdleTimeout();
}

void GuardTest::TearDown() {
  if (locker::BlockScreenWindow::exists()) locker::BlockScreenWindow::instance().Close();
  for (locker::CoverWindow* cover : covers()) cover->Close();
  locker::stopLaunchGuard();
  locker::idleTimeout().SetMode(platform::Timer::kModeOff);
  platform::testing::pumpEvents(20);
}

bool GuardTest::desktop() {
  return DesktopSession::current() != nullptr && DesktopSession::current()->available();
}

std::string GuardTest::noDesktopReason() {
  return DesktopSession::current() != nullptr ? DesktopSession::current()->unavailableReason()
                                              : std::string("no desktop session");
}

std::vector<Record> GuardTest::records() const { return lockertest::loggedRecords(app.eventLog()); }

std::vector<std::string> GuardTest::actions() const {
  std::vector<std::string> words;
  for (const Record& record : records()) words.push_back(record.action);
  return words;
}

std::string GuardTest::launcherName() {
  return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

locker::BlockScreenWindow* GuardTest::blockScreen() {
  return locker::BlockScreenWindow::exists() ? &locker::BlockScreenWindow::instance() : nullptr;
}

std::vector<locker::CoverWindow*> GuardTest::covers() {
  std::vector<locker::CoverWindow*> found;
  for (platform::Window* window : platform::Window::OpenWindows()) {
    if (auto* cover = dynamic_cast<locker::CoverWindow*>(window)) found.push_back(cover);
  }
  return found;
}

bool GuardTest::waitForBlock(const std::string& name, int timeoutMs) {
  return platform::testing::pumpUntil(
      [&] {
        return state().blockScreenUp() && blockScreen() != nullptr && state().blockedName == name;
      },
      timeoutMs);
}

void GuardTest::answer(const std::string& password) {
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  screen->passwordField->SetText(QString::fromStdString(password));
  // OK comes on with the first typed character, at the block screen's next tick.
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return screen->okButton->Enabled(); }));
  platform::testing::clickLikeUser(*screen->okButton);
  lockertest::awaitPasswordCheck();
}

void GuardTest::cancel() {
  locker::BlockScreenWindow* screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  platform::testing::clickLikeUser(*screen->cancelButton);
}

void ListeningGuardTest::SetUp() {
  GuardTest::SetUp();
  if (!desktop()) GTEST_SKIP() << "needs the X desktop: " << noDesktopReason();
  locker::createLaunchGuard(app);
  locker::startLaunchGuard(app);
}

std::unique_ptr<ChildProcess> ListeningGuardTest::launch(const std::vector<std::string>& argv) {
  auto child = std::make_unique<ChildProcess>(argv);
  EXPECT_TRUE(child->started()) << argv.front();
  return child;
}

}  // namespace guardtest
