#include "VideoTestApp.h"

namespace video_test {
namespace {
VideoTestApp* current = nullptr;
}  // namespace

std::unique_ptr<VideoTestApp> makeTestApp(int& argc, char** argv) {
  auto app = std::make_unique<VideoTestApp>(argc, argv,
                                            platform::VersionInfo{"QuillmarkVideo", 3, 1, 12, 0});
  current = app.get();
  return app;
}

VideoTestApp& testApp() { return *current; }

}  // namespace video_test
