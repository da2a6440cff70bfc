#include "locker/guard/LaunchGuard.h"

#include "locker/core/App.h"
#include "locker/guard/CAE.h"
#include "locker/guard/Timeout.h"

namespace locker {

void createLaunchGuard(App& app) { app.cae1 = std::make_shared<CAE>(); }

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
}

}  // namespace locker
