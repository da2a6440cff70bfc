#pragma once

#include "cutter/video/App.h"

#include <memory>

namespace video_test {

// The test program's one application object: the video cutter's App
// (version 3.1.12), its start-up reachable from the tests and the answer of
// its check for the movie libraries settable.
class VideoTestApp : public cutter::video::App {
 public:
  using App::App;
  using App::Open;
  bool librariesPresent = true;

 protected:
  bool QuickTimeInstalled() const override { return librariesPresent; }
};

std::unique_ptr<VideoTestApp> makeTestApp(int& argc, char** argv);
VideoTestApp& testApp();

}  // namespace video_test
