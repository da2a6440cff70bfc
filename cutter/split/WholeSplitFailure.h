#pragma once

#include "cutter/split/SplitJob.h"

#include <QString>

namespace cutter {

// Asked after a part failed: whether the cause fails every part still to
// come alike (the source can no longer be read, the output folder is gone
// or takes no files, the disk is full, memory ran out), so the split should stop with this
// one message rather than tell it for each part. partError is the
// exporter's code for the failure, 0 when there is none. Empty when the
// failure belongs to that part alone.
QString wholeSplitFailure(const SplitJob& job, int partError);

}  // namespace cutter
