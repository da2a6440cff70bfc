#include "cutter/app/App.h"
#include "cutter/naming/FileTypes.h"
#include "platform/testing/TestProgram.h"

#include <cstdlib>
#include <memory>

// The cutter's own App. The players find no sound server, as in CI.
int main(int argc, char** argv) {
  setenv("PULSE_SERVER", "unix:/nonexistent/quillmark-test", 1);
  cutter::registerAudioFileTypes();
  return platform::testing::runAllTests(argc, argv, [](int& argc, char** argv) {
    return std::make_unique<cutter::App>(argc, argv,
                                         platform::VersionInfo{"QuillmarkAudio", 1, 2, 4, 0});
  });
}
