#include "cutter/video/MainWin.h"
#include "platform/core/Strings.h"

namespace cutter::video {

QString MainWin::partCountText(std::int32_t count) const {
  // Movie files, whatever the export type.
  return QString::fromStdString(platform::Str(count) + " movie files required.");
}

}  // namespace cutter::video
