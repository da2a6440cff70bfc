#pragma once

#include "cutter/app/App.h"

namespace cutter::video {

// The video cutter's application object: the shared cutter App with a
// start-up that first checks that movies can be written, and the video
// cutter's captions. Its main window is video::MainWin.
class App : public cutter::App {
 public:
  App(int& argc, char** argv, platform::VersionInfo version);

  // The one instance, reached everywhere by this name.
  static App& instance();

 protected:
  // Quits with a message when movies cannot be written; otherwise loads the
  // settings as the cutter does, keeping an existing preferences file private.
  void Open() override;
  // Whether this system can write every export type: on Linux, whether the
  // FFmpeg libraries hold the muxers and encoders (Apple's QuickTime is what
  // the check stood for on the Mac).
  virtual bool QuickTimeInstalled() const;
};

}  // namespace cutter::video
