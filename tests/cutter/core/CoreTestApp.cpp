#include "CoreTestApp.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace cutter::test {

namespace {
CoreTestApp* current = nullptr;
}  // namespace

TestAppScope::TestAppScope() {
  static int argc = 1;
  static char name[] = "cutter_core_tests";
  static char* argv[] = {name, nullptr};
  app_ = std::make_unique<CoreTestApp>(argc, argv,
                                       platform::VersionInfo{"QuillmarkAudioTest", 2, 0, 12, 0});
  current = app_.get();
}

TestAppScope::~TestAppScope() { current = nullptr; }

CoreTestApp& testApp() { return *current; }

void resetApp() {
  for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
  platform::testing::pumpEvents(0);
  App& app = testApp();
  app.PrefLine1.clear();
  app.PrefLine2.clear();
  app.PrefLine3.clear();
  app.prefpath.clear();
  app.PrefOutputFileName.clear();
  app.PrefOutputFolderName.clear();
  app.PrefTimeUnit = 0;
  app.PrefOutputFileMode = 0;
  app.PrefOutputFolderMode = 0;
  app.PrefDateMode = 0;
  app.splitmode = 0;
  app.upcheck = false;
  app.markers.clear();
  app.markerlistcount = 0;
  std::remove(app.prefsFilePath().c_str());
}

std::string readPrefs() {
  std::ifstream in(testApp().prefsFilePath(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writePrefs(const std::string& bytes) {
  std::ofstream out(testApp().prefsFilePath(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace cutter::test
