#pragma once

#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "tests/cutter/support/MainWindowTest.h"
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
class WindowTest : public cutter_test_support::MainWindowTest<cutter::MainWin> {
 protected:
  void SetUp() override;

  cutter::App& app() { return cutter::App::instance(); }

  ScratchFolder scratch;
};

}  // namespace cutter_test
