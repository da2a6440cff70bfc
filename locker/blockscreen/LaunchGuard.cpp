#include "locker/blockscreen/LaunchGuard.h"

#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/IdleRelock.h"
#include "locker/blockscreen/LockedLaunchScreens.h"
#include "locker/launch/IdleTimeout.h"
#include "locker/launch/LaunchListener.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/LockerProgram.h"

#include <QCoreApplication>

#include <memory>

namespace locker {
namespace {

std::unique_ptr<LaunchListener>& listener() {
  static std::unique_ptr<LaunchListener> made;
  return made;
}

}  // namespace

void connectToBlockScreen(LaunchListener& listener) {
  listener.Block = [&listener](const platform::ProcessInfo& process) {
    LockedLaunchScreens::shared().raise(process);
    // Launches are turned away from now on: they must be heard at once.
    listener.paceScan();
  };
  listener.BlockAhead = [&listener] {
    LockedLaunchScreens::shared().raiseAhead();
    listener.paceScan();
  };
  listener.TakeBack = [] { LockedLaunchScreens::shared().takeBack(); };
  listener.TimedApplicationsEnded = [] { stopTimeout(LockerProgram::current()); };
}

void connectToApp(LaunchListener& listener, LockerProgram& app) {
  listener.follow(app.settings());
  listener.lockerName = app.ShortVersion();
  listener.Logged = [&app](const LogEntry& entry) { appendLog(app, entry); };
  listener.BlockLogged = [&app](const LogEntry& blocked) {
    const LockerSettings& held = app.settings().value();
    if (held.mailOn && held.mailOnLock) app.mailAlert(blocked.alertLine());
  };
}

void createLaunchGuard(LockerProgram& app) {
  // Gone with the event loop, before the application object.
  static const QMetaObject::Connection quitting =
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { stopLaunchGuard(); });
  auto made = std::make_unique<LaunchListener>();
  made->OfferApplication = [](const std::string& name) {
    MainWin::instance().tab<ProtectTab>().offerLaunchedApplication(name);
  };
  connectToApp(*made, app);
  connectToBlockScreen(*made);
  listener() = std::move(made);
}

void startLaunchGuard(LockerProgram& app) {
  // Stopped with the event loop, which its timer needs.
  static const QMetaObject::Connection quitting =
      QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                       [] { idleTimeout().SetMode(platform::Timer::kModeOff); });
  idleTimeout().Action = [] { relockIdleApplications(); };
  if (!listener()) createLaunchGuard(app);
  listener()->Listen();
  listener()->watchLockedApplications();
  BlockScreenWindow::prepare();
}

void stopLaunchGuard() { listener().reset(); }

void blockLockedAlreadyRunning() {
  if (listener()) listener()->blockLockedAlreadyRunning();
}

LaunchListener* launchListener() { return listener().get(); }

}  // namespace locker
