#pragma once

#include "platform/files/TextStreams.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cutter {

// The cutter's preferences file as read: twelve lines of plain text, one
// setting each (three carried lines, the file's own path, prefix, folder
// name, part length, file mode, folder mode, date mode, split mode, version
// checking). Missing lines read as empty; every number is brought into the
// range the settings window can set, as a value typed there would be.
struct PrefsLines {
  // Twelve short lines; anything larger is not this file.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  // The part lengths the settings window can take: whole seconds, five digits.
  static constexpr int32_t kShortestPartLength = 1;
  static constexpr int32_t kLongestPartLength = 99999;
  // What a length the window could not have set reads as: the first-run value.
  static constexpr int32_t kDefaultPartLength = 60;

  std::string line1, line2, line3, prefpath;
  std::string prefix, folderName;  // taken exactly as read
  double partLength = kDefaultPartLength;
  int32_t fileMode = 1, folderMode = 1, dateMode = 0, splitMode = 0;
  bool versionCheck = false;

  // Reads the twelve lines from the start of in.
  static PrefsLines read(platform::TextInputStream& in);

  // Line 7: whole seconds; beyond the longest it is the longest, below one
  // second (or no number at all) the default.
  static double partLengthOf(std::string_view line);
  // The number at the start of a line without its fraction.
  static int32_t wholeNumber(std::string_view line);
  // Lines 8, 9: one of the window's three buttons; any other number selects
  // the first, as the window shows it.
  static int32_t namingMode(std::string_view line);
  // Lines 10, 11: the date box and the split buttons know 0 and 1; any other
  // number is 1, as the window shows it.
  static int32_t onOff(std::string_view line);
};

}  // namespace cutter
