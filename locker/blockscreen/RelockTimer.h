#pragma once

#include "platform/core/Timer.h"

namespace locker {

class App;

// The idle time-out, App.timeout1: started single-shot by an unlock, restarted
// by activity, it puts the block screen up again when it runs out.
class RelockTimer : public platform::Timer {
 public:
  RelockTimer();

  // The time-out ran out: the block screen comes up again over an application
  // let through with the password, as long as one still runs. The application
  // blocked last is named when it runs, else the first timed one that does.
  void Action_Event();
};

// Turns the time-out off and, unless the main window is hidden, shows its
// progress bar at 0.
void stopTimeout(App& app);

// The time-out's progress bar at 0, unless the main window is hidden (it is
// never built only for this).
void resetTimeoutProgress(App& app);

}  // namespace locker
