#pragma once

#include "cutter/settings/SplitSettings.h"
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
// range the settings window can set, as a value typed there would be, so
// what is read is ready for the split (a part length of 0 is 60 seconds);
// the part length keeps its fraction as written (2.5 is 2.5 seconds).
struct PrefsLines {
  // Twelve short lines; anything larger is not this file.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // Lines 1 to 3, kept as read and written back unchanged.
  std::string line1, line2, line3;
  // Line 4: the path the file was written at.
  std::string storedPath;
  SplitSettings settings;

  // Reads the twelve lines from the start of in.
  static PrefsLines read(platform::TextInputStream& in);

  // The twelve lines, each ended by "\n"; a line break inside a value
  // becomes a space, so it cannot shift the later lines.
  std::string text() const;

  // The number at the start of a line without its fraction.
  static std::int32_t wholeNumber(std::string_view line);
};

}  // namespace cutter
