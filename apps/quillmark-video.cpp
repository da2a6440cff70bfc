// QuillmarkVideo: cuts a video file into parts, every N seconds or at markers.
#include "cutter/video/App.h"
#include "cutter/video/FileTypes.h"
#include "platform/core/TerminationSignal.h"

int main(int argc, char** argv) {
  cutter::video::registerVideoFileTypes();
  cutter::video::App app(
      argc, argv,
      platform::VersionInfo{APP_SHORT_VERSION, APP_MAJOR_VERSION, APP_MINOR_VERSION,
                            APP_BUG_VERSION, APP_NON_RELEASE_VERSION});
  // A session ending or a stopping harness quits as the Quit item does.
  platform::onTerminationSignal([&app] { app.Quit(); });
  return app.run();
}
