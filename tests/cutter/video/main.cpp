#include "VideoTestApp.h"
#include "cutter/videonaming/VideoFileTypes.h"
#include "platform/testing/TestProgram.h"

#include <cstdlib>

int main(int argc, char** argv) {
  // The main window asks for the version page; only a refusing loopback port here.
  setenv("QUILLMARK_VERSION_URL", "http://127.0.0.1:9/version.txt", 1);
  cutter::video::registerVideoFileTypes();
  return platform::testing::runAllTests(argc, argv, video_test::makeTestApp);
}
