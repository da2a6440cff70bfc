#include "cutter/app/App.h"
#include "cutter/video/MainWin.h"

namespace cutter::video {

void MainWin::refreshSummary() {
  cutter::MainWin::refreshSummary();
  // The summary is the shared one; the count is of movie files, whatever the
  // export type.
  if (!MovieIn || splitting_) return;
  const bool byTime = cutter::App::instance().settings().value().splitMode == SplitMode::ByTime;
  if (byTime && !Filein) return;
  if (const std::optional<std::int32_t> count = partCount()) readyToSplit(*count);
}

}  // namespace cutter::video
