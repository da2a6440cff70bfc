#pragma once

#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace cutter_test {

// The window tests' scratch folders and generated sources, by their short names.
using namespace test_support;

// The settings every window test starts from: time split every 5 seconds,
// parts named from the source, a new folder beside it without a date,
// version checking off, no markers.
void resetSettings();

// A fresh main window per test, real widgets offscreen, every message box
// recorded and answered by `dialogs`.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  cutter::MainWin& win() { return *window_; }
  cutter::App& app() { return cutter::App::instance(); }

  // Opens file through the Open button, the dialog answered with its path.
  void openViaDialog(const std::filesystem::path& file);
  // Presses Make and waits until the split (if one starts) has ended.
  void makeAndWait();
  // The texts of the message boxes shown since the test began (file dialogs
  // left out).
  QStringList messages() const;
  // Drops files on the window as a file manager does, and lets the drop load.
  void dropFiles(const std::vector<std::filesystem::path>& files);

  platform::testing::DialogResponderScope dialogs;
  ScratchFolder scratch;

 private:
  cutter::MainWin* window_ = nullptr;
};

}  // namespace cutter_test
