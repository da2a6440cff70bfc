#include "locker/app/App.h"
#include "locker/launch/LogEntry.h"

namespace locker {

void appendLog(App& app, const LogEntry& entry) {
  if (app.settings.logOn) app.log += entry.record();
}

}  // namespace locker
