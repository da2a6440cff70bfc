#include "cutter/split/MarkersPastEnd.h"

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/split/MakeMessages.h"

namespace cutter {

QString markersPastEnd(std::string_view markers, std::int32_t count, double duration) {
  int past = 0;
  int first = 0;
  double firstStart = 0;
  for (int j = 0; j < count; ++j) {
    const double start = markerPart(markers, j).start;
    if (start < duration) continue;
    if (past++ == 0) {
      first = j + 1;
      firstStart = start;
    }
  }
  if (past == 0) return {};
  return markersPastEndMessage(past, first, firstStart, duration);
}

}  // namespace cutter
