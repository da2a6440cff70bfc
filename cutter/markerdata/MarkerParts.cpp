#include "cutter/markerdata/MarkerParts.h"

#include "platform/core/Strings.h"

namespace cutter {

MarkerPart markerPart(std::string_view markers, int j) {
  const double start = platform::Val(platform::NthField(markers, "\t", 3 * j + 2));
  const double end = platform::Val(platform::NthField(markers, "\t", 3 * j + 3));
  return {start, end - start};
}

}  // namespace cutter
