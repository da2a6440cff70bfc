#include "GuardFixture.h"

#include "locker/blockscreen/LaunchGuard.h"
#include "locker/launch/LaunchListener.h"
#include "locker/mail/LogSMTPSocket.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/testing/EventPump.h"
#include "tests/smtp/LoopbackSmtpServer.h"

#include <unistd.h>

#include <optional>
#include <ostream>

namespace guardtest {
namespace {

using platform::ProcessInfo;
using platform::ProcessName;

struct Case {
  const char* what;
  std::string name{};
  std::string role{};
  bool application = true;
  std::string lockList{};
  std::string ignoreList{};
  bool lockAll = false;
  bool locksDisabled = false;
  bool coversUp = false;
  bool addingByLaunch = false;
  bool blocked = false;
  bool offered = false;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// The decision alone, on a listener that does not listen: each launch is
// handed to it as the platform would, named as the case says (the process is
// a real child that no case may signal).
class LaunchDecisionTest : public GuardTest, public ::testing::WithParamInterface<Case> {
 protected:
  locker::LaunchListener listener;
  std::vector<std::string> offers;
  ChildProcess child{{apps::otherToolPath(), "600"}};

  ProcessInfo launched(const std::string& name, const std::string& role, bool application) {
    return launched(child, name, role, application);
  }
  ProcessInfo launched(const ChildProcess& process, const std::string& name,
                       const std::string& role, bool application) {
    ProcessName naming;
    naming.isApplication = application;
    naming.name = name;
    naming.role = role;
    naming.type = application ? "APPL" : "";
    ProcessName launcherName;
    launcherName.name = "Dock";
    const ProcessInfo real(process.pid());
    return ProcessInfo(process.pid(), real.startTime(), naming,
                       ProcessInfo(1, 0, launcherName, ProcessInfo()));
  }

  void SetUp() override {
    GuardTest::SetUp();
    ASSERT_TRUE(child.started());
    listener.OfferApplication = [this](const std::string& name) { offers.push_back(name); };
    locker::connectToApp(listener, app);
    locker::connectToBlockScreen(listener);
  }
};

TEST_P(LaunchDecisionTest, BlocksLogsAndOffers) {
  const Case& c = GetParam();
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList = c.lockList;
    s.ignoreList = c.ignoreList;
    s.lockAll = c.lockAll;
    s.locksDisabled = c.locksDisabled;
  });
  // A launch under the covers started after they went up.
  std::optional<ChildProcess> underCovers;
  if (c.coversUp) {
    state().cover();
    underCovers.emplace(std::vector<std::string>{apps::otherToolPath(), "600"});
  }
  app.settings().edit([&](locker::LockerSettings& s) { s.addingByLaunch = c.addingByLaunch; });
  state().blockedName = "Earlier";

  listener.ApplicationLaunched(
      launched(underCovers ? *underCovers : child, c.name, c.role, c.application));

  EXPECT_EQ(listener.lastLaunched(), c.name);
  EXPECT_EQ(state().blockScreenUp(), c.blocked);
  EXPECT_EQ(blockScreen() != nullptr, c.blocked);
  EXPECT_EQ(state().blockedName, c.blocked ? c.name : "Earlier");
  const std::vector<Record> log = records();
  ASSERT_EQ(log.size(), c.blocked ? 2u : 1u);
  EXPECT_EQ(log[0].what, c.name);
  EXPECT_EQ(log[0].by, "Dock");
  EXPECT_EQ(log[0].action, "Launched");
  if (c.blocked) {
    EXPECT_EQ(log[1].action, "Blocked");
    EXPECT_EQ(log[1].what, c.name);
  }
  EXPECT_EQ(offers, c.offered ? std::vector<std::string>{c.name} : std::vector<std::string>{});
  EXPECT_TRUE(child.running()) << "a decision without a block screen signals nothing";
}

const std::string kLocked = "Locked Tool\t\t";

INSTANTIATE_TEST_SUITE_P(
    Lists, LaunchDecisionTest,
    ::testing::Values(
        Case{.what = "on the lock list",
             .name = "Locked Tool",
             .lockList = kLocked,
             .blocked = true},
        Case{.what = "letter case differs",
             .name = "Locked Tool",
             .lockList = "Other\t\tLOCKED tool\t\t",
             .blocked = true},
        Case{.what = "part of a name", .name = "Locked Tool", .lockList = "Locked\t\t"},
        Case{.what = "a terminal emulator by its role",
             .name = "XTerm",
             .role = "Terminal",
             .lockList = "terminal\t\t",
             .blocked = true},
        Case{.what = "a role on the ignore list under lock all",
             .name = "XTerm",
             .role = "Terminal",
             .ignoreList = "Terminal\t\t",
             .lockAll = true},
        Case{.what = "not listed", .name = "Other Tool", .lockList = kLocked},
        Case{.what = "both lists, lock all off",
             .name = "Locked Tool",
             .lockList = kLocked,
             .ignoreList = kLocked,
             .blocked = true},
        Case{.what = "both lists, lock all on",
             .name = "Locked Tool",
             .lockList = kLocked,
             .ignoreList = kLocked,
             .lockAll = true},
        Case{.what = "lock all, unlisted", .name = "Other Tool", .lockAll = true, .blocked = true},
        Case{.what = "lock all, ignored",
             .name = "Other Tool",
             .ignoreList = "Other Tool\t\t",
             .lockAll = true},
        Case{.what = "lock all spares the locker", .name = "Vorsel", .lockAll = true},
        Case{.what = "lock all spares what is no application",
             .name = "Locked Tool",
             .application = false,
             .lockList = kLocked,
             .lockAll = true},
        Case{.what = "lock list takes what is no application",
             .name = "Locked Tool",
             .application = false,
             .lockList = kLocked,
             .blocked = true},
        Case{.what = "locks disabled",
             .name = "Locked Tool",
             .lockList = kLocked,
             .locksDisabled = true},
        Case{.what = "locks disabled under lock all",
             .name = "Other Tool",
             .lockAll = true,
             .locksDisabled = true},
        Case{.what = "covers still up",
             .name = "Locked Tool",
             .lockList = kLocked,
             .coversUp = true},
        Case{.what = "empty name and empty field", .name = "", .lockList = "\t\t"},
        Case{.what = "a lone space", .name = " ", .lockList = " \t\t"},
        Case{.what = "offered by launch",
             .name = "Other Tool",
             .lockList = kLocked,
             .addingByLaunch = true,
             .offered = true},
        Case{.what = "offered while locks are disabled",
             .name = "Other Tool",
             .locksDisabled = true,
             .addingByLaunch = true,
             .offered = true},
        Case{.what = "listed is not offered",
             .name = "Locked Tool",
             .lockList = kLocked,
             .addingByLaunch = true,
             .blocked = true},
        Case{.what = "ignored is not offered",
             .name = "Other Tool",
             .ignoreList = "Other Tool\t\t",
             .addingByLaunch = true},
        Case{.what = "no application is not offered",
             .name = "Other Tool",
             .application = false,
             .addingByLaunch = true},
        Case{.what = "lock all blocks and offers",
             .name = "Other Tool",
             .lockAll = true,
             .addingByLaunch = true,
             .blocked = true,
             .offered = true}));

// While the block screen is up every application that starts is asked to
// quit, whatever the lists and switches say; what is no application is left,
// and so is an application heard late that started before the block came up
// (at start-up, under load): a running program never ends unseen.
TEST_F(LaunchDecisionTest, LaunchesWhileBlockedAreTurnedAway) {
  // A clock tick (a start time's unit) after the child started.
  const std::uint64_t childStart = ProcessInfo(child.pid()).startTime();
  ASSERT_TRUE(platform::testing::pumpUntil(
      [&] { return platform::procfs::ticksSinceBoot() > childStart; }));
  state().blockedName = "Locked Tool";
  locker::LockedLaunchScreens::shared().raise();
  ASSERT_TRUE(state().blockScreenUp());
  app.settings().edit([&](locker::LockerSettings& s) {
    s.ignoreList = "Other Tool\t\t";
    s.locksDisabled = true;
  });
  ChildProcess underBlock({apps::otherToolPath(), "600"});

  listener.ApplicationLaunched(launched(underBlock, "Background", "", false));
  EXPECT_TRUE(underBlock.running());
  listener.ApplicationLaunched(ProcessInfo(child.pid()));       // started before the block
  listener.ApplicationLaunched(ProcessInfo(underBlock.pid()));  // named by its desktop entry

  EXPECT_TRUE(underBlock.waitForExit()) << "asked to quit, it ends (no window: SIGTERM)";
  ASSERT_EQ(actions(), (std::vector<std::string>{"Launched", "Launched", "Launched", "Quit"}));
  EXPECT_EQ(records()[3].what, "Other Tool");
  EXPECT_EQ(records()[3].by, launcherName());
  EXPECT_TRUE(child.running()) << "what ran before the block is left alone";
  EXPECT_FALSE(child.stopped());
  EXPECT_EQ(state().blockedName, "Locked Tool");
  EXPECT_TRUE(state().blockScreenUp());
}

// The locker is reported once its first window maps (the block screen, when
// it started hidden); it must not take that for a launch to turn away.
TEST_F(LaunchDecisionTest, TheLockerItselfIsNoLaunch) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockAll = true; });
  state().blockedName = "Locked Tool";
  locker::LockedLaunchScreens::shared().raise();
  listener.ApplicationLaunched(ProcessInfo(getpid()));
  EXPECT_TRUE(app.eventLog().empty());
  EXPECT_EQ(state().blockedName, "Locked Tool");
}

TEST_F(LaunchDecisionTest, TwoBlocksInTurnNameTheSecond) {
  app.settings().edit(
      [&](locker::LockerSettings& s) { s.lockList = "Locked Tool\t\tOther Tool\t\t"; });
  listener.ApplicationLaunched(launched("Locked Tool", "", true));
  ASSERT_TRUE(state().blockScreenUp());
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());
  ASSERT_FALSE(state().coversUp());
  listener.ApplicationLaunched(launched("Other Tool", "", true));
  EXPECT_EQ(state().blockedName, "Other Tool");
  EXPECT_EQ(actions(),
            (std::vector<std::string>{"Launched", "Blocked", "Passed", "Launched", "Blocked"}));
}

// Only a block hands its record up for the alert mail, and only once the block
// screen is up over it.
TEST_F(LaunchDecisionTest, OnlyABlockHandsItsRecordUpForTheAlert) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = "Locked Tool\t\t"; });
  std::vector<std::string> alerts;
  bool blockScreenUpWhenHanded = false;
  listener.BlockLogged = [&](const locker::LogEntry& blocked) {
    alerts.push_back(blocked.record());
    blockScreenUpWhenHanded = state().blockScreenUp();
  };

  listener.ApplicationLaunched(launched("Other Tool", "", true));
  EXPECT_TRUE(alerts.empty());
  listener.ApplicationLaunched(launched("Locked Tool", "", true));

  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(blockScreenUpWhenHanded);
  EXPECT_EQ(app.eventLog().text().substr(app.eventLog().text().rfind('\r')), alerts[0])
      << "the record the log got";
}

// A real block goes out as an alert mail while the Log tab notifies of locks,
// and only then.
TEST_F(LaunchDecisionTest, ABlockIsMailedWhileLocksAreNotified) {
  LoopbackSmtpServer server;
  app.settings().edit([&](locker::LockerSettings& s) {
    s.lockList = "Locked Tool\t\tOther Tool\t\t";
    s.logOn = true;
    s.smtpServer = "127.0.0.1";
    s.smtpPort = server.port();
    s.mailRecipients = "me@example.org";
    s.smtpLogin = false;
  });
  app.createMailSocket();

  app.settings().edit([&](locker::LockerSettings& s) {
    s.mailOn = true;
    s.mailOnLock = false;
  });
  listener.ApplicationLaunched(launched("Other Tool", "", true));
  ASSERT_TRUE(state().blockScreenUp());
  EXPECT_FALSE(app.mailer()->Sending()) << "\"Locked\" is not ticked";
  answer(kPassword);
  ASSERT_FALSE(state().blockScreenUp());

  app.settings().edit([&](locker::LockerSettings& s) { s.mailOnLock = true; });
  listener.ApplicationLaunched(launched("Locked Tool", "", true));
  ASSERT_TRUE(state().blockScreenUp());
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return server.messages().size() == 1; }, 20000));
  const std::string mail = server.messages()[0].data;
  EXPECT_NE(mail.find("Locked Tool"), std::string::npos) << mail;
  EXPECT_EQ(mail.find("Other Tool"), std::string::npos) << "the unmailed block stays out";
}

}  // namespace
}  // namespace guardtest
