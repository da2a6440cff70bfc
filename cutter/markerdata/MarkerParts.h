#pragma once

#include <string_view>

namespace cutter {

// One part of a marker split, in seconds of the source.
struct MarkerPart {
  double start = 0;
  double length = 0;
};

// Part j (from 0) of a marker string (number, start and end of each marker,
// each field followed by a TAB): start from field 3j+2, end from field 3j+3;
// an empty or missing field reads as 0.
MarkerPart markerPart(std::string_view markers, int j);

}  // namespace cutter
