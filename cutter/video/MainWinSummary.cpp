#include "cutter/core/App.h"
#include "cutter/video/MainWin.h"

namespace cutter::video {

void MainWin::UpdateSettings(double partLength) {
  cutter::MainWin::UpdateSettings(partLength);
  // The summary is the shared one; the count is of movie files, whatever the
  // export type.
  const cutter::App& app = cutter::App::instance();
  const bool counted =
      app.splitmode == 0 ? Filein && lengthunit != 0 : app.splitmode == 1 && !app.markers.empty();
  if (MovieIn && !splitting_ && counted) readyToSplit(FileCount);
}

}  // namespace cutter::video
