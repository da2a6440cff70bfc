#include "GuardFixture.h"

#include "locker/core/PasswordCheck.h"
#include "locker/guard/LaunchGuard.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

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
  app.settings.password = passwordHash();
  app.BlockApp.clear();
  app.settings.lockList.clear();
  app.settings.ignoreList.clear();
  app.locksDisabled = app.addingByLaunch = false;
  app.stayopen = app.blockwinopen = app.settings.lockAll = false;
  app.settings.logOn = true;
  app.log.clear();
  app.currentappname.clear();
  app.settings.idleTimeoutOn = false;
  app.mainWindowHidden = false;
  app.timedapps.clear();
  app.settings.mailOn = app.settings.mailOnLock = app.settings.mailOnUnlock = false;
  app.statusMenu.icon = std::make_unique<platform::StatusItem>();
  app.timeout1 = std::make_shared<platform::Timer>();
  app.timeout1->SetPeriod(60000);
}

void GuardTest::TearDown() {
  if (locker::Blockwin::exists()) locker::Blockwin::instance().Close();
  for (locker::Window1* cover : covers()) cover->Close();
  app.stayopen = false;
  app.cae1.reset();
  app.timeout1->SetMode(platform::Timer::kModeOff);
  platform::testing::pumpEvents(20);
}

bool GuardTest::desktop() {
  return DesktopSession::current() != nullptr && DesktopSession::current()->available();
}

std::string GuardTest::noDesktopReason() {
  return DesktopSession::current() != nullptr ? DesktopSession::current()->unavailableReason()
                                              : std::string("no desktop session");
}

std::vector<Record> GuardTest::records() const {
  std::vector<Record> found;
  std::size_t at = app.log.find('\r');
  EXPECT_EQ(at == std::string::npos ? app.log.size() : at, 0u) << "text before the first record";
  while (at != std::string::npos) {
    const std::size_t next = app.log.find('\r', at + 1);
    const std::string line =
        app.log.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    EXPECT_EQ(fields.size(), 4u) << "record: " << line;
    fields.resize(4);
    found.push_back({fields[0], fields[1], fields[2], fields[3]});
    at = next;
  }
  return found;
}

std::vector<std::string> GuardTest::actions() const {
  std::vector<std::string> words;
  for (const Record& record : records()) words.push_back(record.action);
  return words;
}

std::string GuardTest::launcherName() {
  return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

locker::Blockwin* GuardTest::blockScreen() {
  return locker::Blockwin::exists() ? &locker::Blockwin::instance() : nullptr;
}

std::vector<locker::Window1*> GuardTest::covers() {
  std::vector<locker::Window1*> found;
  for (platform::Window* window : platform::Window::OpenWindows()) {
    if (auto* cover = dynamic_cast<locker::Window1*>(window)) found.push_back(cover);
  }
  return found;
}

bool GuardTest::waitForBlock(const std::string& name, int timeoutMs) {
  return platform::testing::pumpUntil(
      [&] { return app.blockwinopen && blockScreen() != nullptr && app.BlockApp == name; },
      timeoutMs);
}

void GuardTest::answer(const std::string& password) {
  locker::Blockwin* screen = blockScreen();
  ASSERT_NE(screen, nullptr);
  screen->EditField1->SetText(QString::fromStdString(password));
  screen->PBOK->Push();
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
