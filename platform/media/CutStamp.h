#pragma once

#include <cstdint>
#include <optional>

extern "C" {
#include <libavutil/rational.h>
}

namespace platform {

// The last timestamp (in the stream's time base) of a picture that falls
// before a cut at movie time cut / timeScale, a picture belonging after the
// cut once its time plus `tolerance` seconds passes the cut. Movie time 0 is
// stream time fileStart (AV_TIME_BASE units). Counted in integers, so a
// picture exactly at the cut lies after it whatever the time base; nullopt
// where the numbers do not fit.
std::optional<std::int64_t> lastStampBeforeCut(std::int64_t cut, int timeScale,
                                               std::int64_t fileStart, AVRational tolerance,
                                               AVRational timeBase);

}  // namespace platform
