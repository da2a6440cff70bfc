#pragma once

#include "cutter/split/SplitJob.h"

#include <QString>

namespace cutter {

// Asked after a part failed: whether the cause fails every part still to
// come alike (the source can no longer be read or is no longer the file
// that was opened, the output folder is gone or takes no files, the disk is
// full, memory ran out, or, for a failure without an exporter's code, the
// temporary folder is gone, takes no files or is on a full disk), so the
// split should stop with this one message rather than tell it for each part.
// partError is the exporter's code for the failure, 0 when there is none.
// Empty when the failure belongs to that part alone.
QString wholeSplitFailure(const SplitJob& job, int partError);

// Asked before each part: whether the source is still there, readable and
// the file that was opened, unchanged. Empty when it is, else the message
// that ends the split.
QString sourceFailure(const SplitJob& job);

// Whether the source's path names another file than the one opened, or that
// file written to since; false when nothing is there.
bool sourceChanged(const SplitJob& job);

}  // namespace cutter
