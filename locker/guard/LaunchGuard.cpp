#include "locker/guard/LaunchGuard.h"

#include "locker/app/App.h"
#include "locker/guard/Blockwin.h"
#include "locker/guard/CAE.h"
#include "locker/guard/Timeout.h"
#include "locker/mainwindow/MainWin.h"

namespace locker {

void createLaunchGuard(App& app) {
  auto cae = std::make_shared<CAE>();
  cae->OfferApplication = [](const std::string& name) {
    MainWin::instance().offerLaunchedApplication(name);
  };
  app.cae1 = std::move(cae);
}

void startLaunchGuard(App& app) {
  auto timeout = std::make_shared<Timeout>();
  if (app.timeout1) {
    timeout->SetPeriod(app.timeout1->Period());
    timeout->SetMode(app.timeout1->Mode());
  }
  app.timeout1 = std::move(timeout);
  if (!app.cae1) createLaunchGuard(app);
  app.cae1->Listen();
  app.cae1->watchLockedApplications();
  Blockwin::prepare();
}

}  // namespace locker
