#include "cutter/core/App.h"
#include "cutter/core/FileTypes.h"

#include <gtest/gtest.h>

// The cutter's own App, version 1.2.4 (version text "124"), a release build.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  cutter::registerAudioFileTypes();
  static int appArgc = 1;
  static char name[] = "cutter_mainwindow_tests";
  static char* appArgv[] = {name, nullptr};
  cutter::App app(appArgc, appArgv, platform::VersionInfo{"QuillmarkAudio", 1, 2, 4, 0});
  return RUN_ALL_TESTS();
}
