#include "cutter/split/SplitMovieExporter.h"

namespace cutter {

bool SplitMovieExporter::ProgressUpdatePercent(double percent) {
  if (partProgress_) partProgress_(percent);
  if (worker_.StopRequested()) return true;
  return platform::MovieExporter::ProgressUpdatePercent(percent);
}

}  // namespace cutter
