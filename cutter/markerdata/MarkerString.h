#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cutter {

// One row of the marker list as its cells read: number, start, end.
struct MarkerRow {
  std::string number;
  std::string start;
  std::string end;

  bool operator==(const MarkerRow&) const = default;
};

// A time as the cutter shows and stores it: rounded to hundredths, at least
// four digits before the point ("0012.50").
std::string timeText(double seconds);
// The value of a time text or any cell: its leading decimal number, 0 when
// it starts with none.
double timeValue(std::string_view text);
// What an edited time cell becomes: the time text of its value, brought into
// 0 to kLongestMarkerTime seconds, so a marker set holds only times it can
// read back.
std::string editedTimeText(std::string_view typed);
constexpr double kLongestMarkerTime = 999999999.99;

// The marker string: for each row its number, start and end, each followed
// by one TAB, with nothing else between or after. Empty for no rows.
std::string markerString(const std::vector<MarkerRow>& rows);

// The rows a marker string gives: three TAB-separated fields to a row, for
// i = 1, 4, 7 ... while i is at most the field count less one; a field past
// the end is empty. So a string without its final TAB keeps its last row
// and a text without a TAB gives none.
std::vector<MarkerRow> markerRows(std::string_view text);

}  // namespace cutter
