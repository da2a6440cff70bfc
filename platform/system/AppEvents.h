#pragma once

#include "platform/system/ProcessInfo.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AppEventsListener;

// The current user's application launches, ends and front changes in this
// program's own session (its logind session and X display, see SessionPlace):
// what runs in another of the user's sessions raises nothing. A program
// subclasses it and overrides the events; nothing is heard until Listen. The
// events come on the main thread from the event loop, nested loops included.
//
// A launch is reported once per process: when it is first seen as an
// application, or later when it maps its first top-level window. Plain
// command-line tools raise nothing. Processes that ran before Listen are not
// launches, but their ends are reported. A process started by a process of the
// same application (same desktop entry or executable) is part of it and raises
// nothing. Main thread only, once the application object exists.
class AppEvents {
 public:
  AppEvents();
  virtual ~AppEvents();
  AppEvents(const AppEvents&) = delete;
  AppEvents& operator=(const AppEvents&) = delete;

  // Starts hearing events; once listening, does nothing.
  void Listen();

  // The executables of the applications that must be heard of at once (the
  // locked ones): their launches are reported within milliseconds instead of
  // at the next scan. Replaces the earlier list. True when the kernel took the
  // watch; false means launches still arrive, at scan speed.
  bool watchExecutables(const std::vector<std::string>& paths);

  // How often /proc is scanned for the launches no watch reports (100 ms at
  // first). A slower scan costs fewer wake-ups while nothing needs to hear
  // those launches at once; windows mapped and watched executables are heard
  // at once all the same.
  void setScanInterval(std::chrono::milliseconds interval);
  std::chrono::milliseconds scanInterval() const;

 protected:
  virtual void ApplicationLaunched(const ProcessInfo& process) { (void)process; }
  virtual void ApplicationTerminated(const ProcessInfo& process) { (void)process; }
  // Another application's window became the active one.
  virtual void ApplicationSwitched(const ProcessInfo& process) { (void)process; }
  // A watched executable (as watchExecutables resolved it) is being started,
  // heard before its process is known: by anyone, in any session. Once that
  // process has been looked for, ExecutableLookedInto follows with the same
  // file, after its ApplicationLaunched when it was a launch of this session.
  virtual void ExecutableStarting(const std::string& file) { (void)file; }
  virtual void ExecutableLookedInto(const std::string& file) { (void)file; }

 private:
  friend class AppEventsListener;
  std::unique_ptr<AppEventsListener> listener_;
};

}  // namespace platform
