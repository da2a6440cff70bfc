#pragma once

#include "platform/files/AtomicFile.h"
#include "platform/files/TextStreams.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cutter {

class App;

// The cutter's preferences file: twelve lines of plain text, one setting each,
// in the order App declares them (three carried lines, the file's own path,
// prefix, folder name, part length, file mode, folder mode, date mode, split
// mode, version checking). Readers take CR, LF or CR LF as a line end; missing
// lines read as empty.
class PrefsFile {
 public:
  // The longest part length the settings window can take (five digits). A
  // stored length that is not a number in (0, this] reads as 0, which the
  // main window takes for 60 seconds.
  static constexpr double kLongestPartLength = 99999;

  // Line 7: the part length in seconds, fractions kept.
  static double partLength(std::string_view line);
  // Lines 8 to 12: the number at the start of the line without its fraction.
  static int32_t wholeNumber(std::string_view line);

  // The twelve lines as App's settings give them, each ended by "\n".
  static std::string text(const App& app);

  // Reads lines 5 to 11 from `in` (positioned after line 4) into app.
  static void readSettings(platform::TextInputStream& in, App& app);

  // Sets app.prefpath to the file's path and replaces the file with
  // text(app), atomically: on failure the old file stays as it was.
  static platform::WriteResult write(App& app);

  // Tells the user that the file could not be written; the program goes on
  // with the settings it holds.
  static void reportWriteFailure(const platform::WriteResult& result);
  // Tells the user that the file at path could not be read (errno errorCode);
  // the program starts with its default settings.
  static void reportReadFailure(const std::string& path, int errorCode);
};

}  // namespace cutter
