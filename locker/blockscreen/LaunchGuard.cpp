#include "locker/blockscreen/LaunchGuard.h"

#include "locker/blockscreen/BlockScreenWindow.h"
#include "locker/blockscreen/RelockTimer.h"
#include "locker/core/App.h"
#include "locker/launch/LaunchListener.h"
#include "locker/mainwindow/MainWin.h"

namespace locker {

void connectToBlockScreen(LaunchListener& listener) {
  listener.Block = [](const platform::ProcessInfo& process) {
    App::instance().doblock();
    if (BlockScreenWindow::exists()) BlockScreenWindow::instance().launched = process;
  };
  listener.TimedApplicationsEnded = [] { stopTimeout(App::instance()); };
}

void createLaunchGuard(App& app) {
  auto cae = std::make_shared<LaunchListener>();
  cae->OfferApplication = [](const std::string& name) { MainWin::instance().ListApp(name); };
  connectToBlockScreen(*cae);
  app.cae1 = std::move(cae);
}

void startLaunchGuard(App& app) {
  auto timeout = std::make_shared<RelockTimer>();
  if (app.timeout1) {
    timeout->SetPeriod(app.timeout1->Period());
    timeout->SetMode(app.timeout1->Mode());
  }
  app.timeout1 = std::move(timeout);
  if (!app.cae1) createLaunchGuard(app);
  app.cae1->Listen();
  app.cae1->watchLockedApplications();
  BlockScreenWindow::prepare();
}

}  // namespace locker
