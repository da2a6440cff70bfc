#pragma once

#include "cutter/markerdata/MarkerString.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cutter {

// Marker-set files: the marker string of a list, written whole. A file that
// is opened comes from anywhere, so it is read as hostile input: bounded in
// size, and taken only when every row is a marker.
struct MarkerSetContent {
  bool ok = false;
  std::vector<MarkerRow> rows;
  std::string problem;  // the message for the user when not ok
};

// Far more than any list holds (about 25 bytes a marker).
constexpr std::size_t kMaxMarkerSetBytes = 1024 * 1024;
constexpr std::size_t kMaxMarkerSetRows = 10000;

// The rows of the marker-set file at path. An empty file gives no rows; a
// regular file larger than kMaxMarkerSetBytes, holding control characters
// other than TAB (one line end at its very end aside), or any row whose
// number is not a whole number or whose start or end (an end may be empty)
// is not a time in seconds, is refused.
MarkerSetContent readMarkerSet(const std::string& path);

// The same check of a marker-set text.
MarkerSetContent parseMarkerSet(std::string_view text);

// Writes text as the whole file, replacing it atomically (a temporary file
// beside it, flushed and renamed); false when that failed.
bool writeMarkerSet(const std::string& path, std::string_view text);

}  // namespace cutter
