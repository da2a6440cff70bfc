#pragma once

#include "Clips.h"
#include "VideoTestApp.h"
#include "cutter/video/MainWin.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "tests/cutter/support/MainWindowTest.h"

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
class WindowTest : public cutter_test_support::MainWindowTest<cutter::video::MainWin> {
 protected:
  void SetUp() override;

  VideoTestApp& app() { return testApp(); }

  Scratch scratch;
};

}  // namespace video_test
