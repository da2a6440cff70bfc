#pragma once

#include "Clips.h"
#include "VideoTestApp.h"
#include "cutter/video/MainWin.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <vector>

namespace video_test {

// The settings every window test starts from: time split every 2 seconds,
// parts named from the source, a new folder beside it without a date,
// version checking off, no markers, the progress values at rest.
void resetSettings();

// A fresh video main window per test, real widgets offscreen, every dialog
// recorded and answered by `dialogs`.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  cutter::video::MainWin& win() { return *window_; }
  VideoTestApp& app() { return testApp(); }

  // Opens file through the Open button, the dialog answered with its path.
  void openViaDialog(const std::filesystem::path& file);
  // Presses Make and waits until the split (if one starts) has ended.
  void makeAndWait();
  // Drops files on the window as a file manager does, and lets the drop load.
  void dropFiles(const std::vector<std::filesystem::path>& files);
  // The texts of the message boxes shown so far (file dialogs left out).
  QStringList messages() const;

  platform::testing::DialogResponderScope dialogs;
  Scratch scratch;

 private:
  cutter::video::MainWin* window_ = nullptr;
};

}  // namespace video_test
