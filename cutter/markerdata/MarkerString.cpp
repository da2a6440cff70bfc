#include "cutter/markerdata/MarkerString.h"

#include "platform/core/Strings.h"

#include <algorithm>

namespace cutter {

std::string timeText(double seconds) { return platform::Format(seconds, "0000.00"); }

double timeValue(std::string_view text) { return platform::Val(text); }

std::string editedTimeText(std::string_view typed) {
  const double value = timeValue(typed);
  return timeText(value > 0 ? std::min(value, kLongestMarkerTime) : 0.0);
}

std::string markerString(const std::vector<MarkerRow>& rows) {
  std::string text;
  for (const MarkerRow& row : rows) {
    text += row.number + '\t';
    text += row.start + '\t';
    text += row.end + '\t';
  }
  return text;
}

std::vector<MarkerRow> markerRows(std::string_view text) {
  // The fields, split once: a long string is not scanned again per field.
  std::vector<std::string_view> fields;
  if (!text.empty()) {
    std::size_t from = 0;
    for (std::size_t tab = text.find('\t'); tab != std::string_view::npos;
         tab = text.find('\t', from)) {
      fields.push_back(text.substr(from, tab - from));
      from = tab + 1;
    }
    fields.push_back(text.substr(from));
  }
  auto field = [&fields](std::size_t index) {
    return index < fields.size() ? std::string(fields[index]) : std::string();
  };
  std::vector<MarkerRow> rows;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 3)
    rows.push_back({field(i), field(i + 1), field(i + 2)});
  return rows;
}

}  // namespace cutter
