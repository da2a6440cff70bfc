#include "CoreTestApp.h"

#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"
#include "tests/support/ScratchFolder.h"

#include <cstdio>
#include <memory>

namespace cutter::test {

namespace {
CoreTestApp* current = nullptr;
}  // namespace

std::unique_ptr<CoreTestApp> makeTestApp(int& argc, char** argv) {
  auto app = std::make_unique<CoreTestApp>(
      argc, argv, platform::VersionInfo{"QuillmarkAudioTest", 2, 0, 12, 0});
  current = app.get();
  return app;
}

CoreTestApp& testApp() { return *current; }

void resetApp() {
  for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
  platform::testing::pumpEvents(0);
  App& app = testApp();
  app.prefsFile() = PrefsFile(app.prefsFilePath());
  app.settings().set({.includeDate = false});
  app.setMarkersHandedOver({});
  app.setMarkerCountHandedOver(0);
  std::remove(app.prefsFilePath().c_str());
}

std::string readPrefs() { return test_support::readBytes(testApp().prefsFilePath()); }

void writePrefs(const std::string& bytes) {
  test_support::writeBytes(testApp().prefsFilePath(), bytes);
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
