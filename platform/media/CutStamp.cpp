#include "platform/media/CutStamp.h"

#include <limits>

extern "C" {
#include <libavutil/avutil.h>
}

namespace platform {
namespace {

using Wide = __int128;

bool times(Wide a, Wide b, Wide* product) { return !__builtin_mul_overflow(a, b, product); }

Wide floorDivide(Wide numerator, Wide denominator) {
  const Wide quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

}  // namespace

std::optional<std::int64_t> lastStampBeforeCut(std::int64_t cut, int timeScale,
                                               std::int64_t fileStart, AVRational tolerance,
                                               AVRational timeBase) {
  if (timeScale <= 0 || tolerance.num < 0 || tolerance.den <= 0 || timeBase.num <= 0 ||
      timeBase.den <= 0)
    return std::nullopt;
  // stamp * timeBase - fileStart / AV_TIME_BASE + tolerance <= cut / timeScale, over the
  // common denominator timeScale * AV_TIME_BASE * tolerance.den.
  Wide cutPart = 0, startPart = 0, tolerancePart = 0, scaleParts = 0, denominator = 0,
       numerator = 0;
  if (!times(Wide{cut} * AV_TIME_BASE, tolerance.den, &cutPart) ||
      !times(Wide{fileStart} * timeScale, tolerance.den, &startPart) ||
      !times(Wide{tolerance.num} * timeScale, AV_TIME_BASE, &tolerancePart) ||
      !times(cutPart + startPart - tolerancePart, timeBase.den, &numerator) ||
      !times(Wide{timeScale} * AV_TIME_BASE, tolerance.den, &scaleParts) ||
      !times(scaleParts, timeBase.num, &denominator))
    return std::nullopt;
  const Wide last = floorDivide(numerator, denominator);
  if (last < std::numeric_limits<std::int64_t>::min() ||
      last > std::numeric_limits<std::int64_t>::max())
    return std::nullopt;
  return static_cast<std::int64_t>(last);
}

}  // namespace platform
