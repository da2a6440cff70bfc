// QuillmarkAudio: cuts an audio file into parts, every N seconds or at markers.
#include "cutter/app/App.h"
#include "cutter/app/StartCutter.h"
#include "cutter/naming/FileTypes.h"

int main(int argc, char** argv) {
  const platform::VersionInfo version{APP_SHORT_VERSION, APP_MAJOR_VERSION, APP_MINOR_VERSION,
                                      APP_BUG_VERSION, APP_NON_RELEASE_VERSION};
  const platform::CommandLineSyntax syntax = cutter::cutterCommandLine(
      "quillmark-audio",
      "Cuts an AIFF, WAV or SD2 file into parts, every N seconds or at markers.");
  return cutter::startCutter(argc, argv, syntax, version, [&version](int& count, char** values) {
    cutter::registerAudioFileTypes();
    return std::make_unique<cutter::App>(count, values, version);
  });
}
