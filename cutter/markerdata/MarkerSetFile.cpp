#include "cutter/markerdata/MarkerSetFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedRead.h"

#include <algorithm>
#include <cerrno>

namespace cutter {
namespace {

const char kCannotOpen[] = "Sorry, the marker set could not be opened.";
const char kTooLarge[] = "Sorry, the marker set is too large to open.";

MarkerSetContent refused(std::string problem) { return {false, {}, std::move(problem)}; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A marker number: 1 to 6 digits.
bool isNumber(std::string_view text) {
  return !text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), isDigit);
}

// A time in seconds: digits, then optionally a point and more digits, as the
// list writes them ("0012.50"); at most 16 characters.
bool isTime(std::string_view text) {
  if (text.empty() || text.size() > 16 || !isDigit(text.front())) return false;
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return std::all_of(whole.begin(), whole.end(), isDigit) &&
         std::all_of(fraction.begin(), fraction.end(), isDigit);
}

// A text editor's single line end after the last field is forgiven.
std::string_view withoutFinalLineEnd(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  if (text.ends_with('\n') || text.ends_with('\r')) return text.substr(0, text.size() - 1);
  return text;
}

}  // namespace

MarkerSetContent parseMarkerSet(std::string_view text) {
  text = withoutFinalLineEnd(text);
  if (text.empty()) return {true, {}, {}};
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte >= 0x7F)
      return refused("Sorry, this file is not a marker set: it holds characters no marker has.");
  }
  std::vector<MarkerRow> rows = markerRows(text);
  if (rows.empty()) return refused("Sorry, this file is not a marker set: it holds no markers.");
  if (rows.size() > kMaxMarkerSetRows) return refused(kTooLarge);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MarkerRow& row = rows[i];
    if (!isNumber(row.number) || !isTime(row.start) || (!row.end.empty() && !isTime(row.end)))
      return refused("Sorry, this file is not a marker set: marker row " + std::to_string(i + 1) +
                     " is not a marker.");
  }
  return {true, std::move(rows), {}};
}

MarkerSetContent readMarkerSet(const std::string& path) {
  // A pipe or device put in the file's place fails at once: only regular files
  // are read.
  const platform::ReadResult file = platform::readRegularFile(path, kMaxMarkerSetBytes);
  if (!file) return refused(file.errorCode == EFBIG ? kTooLarge : kCannotOpen);
  return parseMarkerSet(file.bytes);
}

bool writeMarkerSet(const std::string& path, std::string_view text) {
  return platform::writeFileAtomically(path, text, platform::modeForReplacing(path)).ok;
}

}  // namespace cutter
