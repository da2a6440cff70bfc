#include "cutter/markerdata/SilenceDetection.h"

namespace cutter {

bool silentAfterReading(bool silent, int channels, int left, int right, int sensitivity) {
  switch (channels) {
    case 1:
      return left <= sensitivity;
    case 2:
      return left <= sensitivity && right <= sensitivity;
    default:
      return silent;
  }
}

std::optional<FoundSilence> SilenceDetector::step(bool silent, double pos, int minimumSeconds) {
  double end = 0;
  if (silent) {
    if (indicator == SilenceIndicator::Sound) starttime = pos;
    indicator = SilenceIndicator::Silence;
  } else {
    if (indicator == SilenceIndicator::Silence) end = pos;
    indicator = SilenceIndicator::Sound;
  }
  if (starttime != 0 && static_cast<double>(minimumSeconds) <= end - starttime)
    return FoundSilence{starttime, end};
  return std::nullopt;
}

}  // namespace cutter
