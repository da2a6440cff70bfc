#include "cutter/app/App.h"
#include "cutter/naming/FileTypes.h"
#include "platform/testing/TestProgram.h"

#include <memory>

// The cutter's own App, version 1.2.4 (version text "124"), a release build.
int main(int argc, char** argv) {
  cutter::registerAudioFileTypes();
  return platform::testing::runAllTests(argc, argv, [](int& argc, char** argv) {
    return std::make_unique<cutter::App>(argc, argv,
                                         platform::VersionInfo{"QuillmarkAudio", 1, 2, 4, 0});
  });
}
