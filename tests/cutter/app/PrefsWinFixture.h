#pragma once

#include "CoreTestApp.h"
#include "cutter/prefswindow/PrefsWin.h"
#include "platform/core/Strings.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace cutter::test {

// Lines 5 to 12 of a preferences file.
struct Stored {
  std::string prefix;
  std::string folder;
  std::string length = "60";
  std::string fileMode = "1";
  std::string folderMode = "1";
  std::string dateMode = "1";
  std::string splitMode = "0";
  std::string version = "0";
};

inline std::string prefsText(const Stored& stored) {
  return "\n\n\n" + testApp().prefsFilePath() + "\n" + stored.prefix + "\n" + stored.folder + "\n" +
         stored.length + "\n" + stored.fileMode + "\n" + stored.folderMode + "\n" +
         stored.dateMode + "\n" + stored.splitMode + "\n" + stored.version + "\n";
}

// The settings window over a stored file, with every dialog answered by the test.
class PrefsWinTest : public ::testing::Test {
 protected:
  void SetUp() override { resetApp(); }
  void TearDown() override { resetApp(); }

  // Stores `stored`, loads it as start-up does and opens the window.
  PrefsWin& openWith(const Stored& stored) {
    writePrefs(prefsText(stored));
    testApp().Open();
    return shown();
  }

  // The settings window on the screen, as the Settings button shows it
  // (without its modal loop, so the test can go on).
  static PrefsWin& shown() {
    PrefsWin& win = PrefsWin::instance();
    win.Show();
    return win;
  }

  // Lines 5 to 12 of the file as it is now, one string.
  static std::string storedSettings() {
    const std::string bytes = readPrefs();
    std::size_t start = 0;
    for (int line = 0; line < 4; ++line) start = bytes.find('\n', start) + 1;
    return bytes.substr(start);
  }

  App& app = testApp();
  platform::testing::DialogResponderScope dialogs;
};

}  // namespace cutter::test
