// QuillmarkVideo: cuts a video file into parts, every N seconds or at markers.
#include "cutter/app/StartCutter.h"
#include "cutter/video/App.h"
#include "cutter/videonaming/VideoFileTypes.h"

int main(int argc, char** argv) {
  const platform::VersionInfo version{APP_SHORT_VERSION, APP_MAJOR_VERSION, APP_MINOR_VERSION,
                                      APP_BUG_VERSION, APP_NON_RELEASE_VERSION};
  const platform::CommandLineSyntax syntax = cutter::cutterCommandLine(
      "quillmark-video",
      "Cuts a video file into MOV, MP4, M4V or DV parts, every N seconds or at markers.");
  return cutter::startCutter(argc, argv, syntax, version, [&version](int& count, char** values) {
    cutter::video::registerVideoFileTypes();
    return std::make_unique<cutter::video::App>(count, values, version);
  });
}
