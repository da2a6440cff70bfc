#pragma once

#include "cutter/core/PrefsLines.h"
#include "platform/files/AtomicFile.h"

#include <string>

namespace cutter {

class App;

// Writing the cutter's preferences file, and loading what PrefsLines read
// into App.
class PrefsFile {
 public:
  // The twelve lines as App's settings give them, each ended by "\n".
  static std::string text(const App& app);

  // Loads the settings of lines 5 to 11 into app.
  static void load(const PrefsLines& lines, App& app);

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
