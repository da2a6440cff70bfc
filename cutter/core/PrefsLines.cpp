#include "cutter/core/PrefsLines.h"

#include "platform/core/Strings.h"

#include <algorithm>

namespace cutter {

PrefsLines PrefsLines::read(platform::TextInputStream& in) {
  PrefsLines lines;
  lines.line1 = in.ReadLine();
  lines.line2 = in.ReadLine();
  lines.line3 = in.ReadLine();
  lines.prefpath = in.ReadLine();
  lines.prefix = in.ReadLine();
  lines.folderName = in.ReadLine();
  lines.partLength = partLengthOf(in.ReadLine());
  lines.fileMode = namingMode(in.ReadLine());
  lines.folderMode = namingMode(in.ReadLine());
  lines.dateMode = onOff(in.ReadLine());
  lines.splitMode = onOff(in.ReadLine());
  lines.versionCheck = wholeNumber(in.ReadLine()) == 1;
  return lines;
}

double PrefsLines::partLengthOf(std::string_view line) {
  // A damaged file must not hand the split a length it cannot cut by.
  const double seconds = platform::Val(line);
  if (!(seconds >= kShortestPartLength)) return kDefaultPartLength;  // NaN too
  return std::min<int32_t>(wholeNumber(line), kLongestPartLength);
}

int32_t PrefsLines::wholeNumber(std::string_view line) {
  return platform::ToInt32(platform::Val(line));
}

int32_t PrefsLines::namingMode(std::string_view line) {
  const int32_t mode = wholeNumber(line);
  return mode >= 1 && mode <= 3 ? mode : 1;
}

int32_t PrefsLines::onOff(std::string_view line) { return wholeNumber(line) != 0 ? 1 : 0; }

}  // namespace cutter
