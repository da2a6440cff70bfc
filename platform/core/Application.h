#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QCoreApplication;

namespace platform {

// The build's version record of one program.
struct VersionInfo {
  std::string shortVersion;  // names the preferences file
  int major = 0;
  int minor = 0;
  int bug = 0;
  int nonRelease = 0;  // 0 for a release build
};

// Makes the process's Qt application object; programs with windows pass
// platform::widgetApplication (platform/ui/WidgetApplication.h).
using QtApplicationMaker = std::unique_ptr<QCoreApplication> (*)(int& argc, char** argv);

// The one application object of a program. A program subclasses it (`class App`),
// overrides the events it handles and calls run() from main().
// It owns the process's only Qt application object; argc must outlive it. Closing the last
// window does not quit: the program calls Quit (so CancelClose and Close run).
// Test programs make one instance for the whole run, in main() or a gtest
// Environment (not a static destroyed at exit), and call run() and Quit() as
// often as they need.
class Application : public QObject {
  Q_OBJECT
 public:
  Application(int& argc, char** argv, VersionInfo version, QtApplicationMaker makeQt);
  ~Application() override;

  static Application* instance();

  // Raises Open, then OpenDefaultWindow(), then runs the event loop until Quit.
  // Returns the exit code. Open is the loop's first event, so a Quit inside Open
  // (even from a modal loop Open shows) ends the run before the default window
  // opens. run() may be called again after it returned (tests do).
  int run();

  // CancelClose (may cancel), each open window's CancelClose, Close, then leaves
  // every event loop, nested ones included. Returns false when cancelled.
  // Until run() returns, a loop started after Quit (a message box shown by the
  // code that follows) returns at once. Called outside run() it runs the events
  // and leaves whatever loops run then; a test that calls it inside a bare
  // QEventLoop leaves later QEventLoop::exec calls returning at once until the
  // next run(), so tests quit inside run() or outside any loop.
  // From a worker thread it is carried out on the main thread.
  bool Quit(int exitCode = 0);

  // True while run() is inside its event loop.
  bool isRunning() const { return running_; }

  const std::string& ShortVersion() const { return version_.shortVersion; }
  int MajorVersion() const { return version_.major; }
  int MinorVersion() const { return version_.minor; }
  int BugVersion() const { return version_.bug; }
  int NonReleaseVersion() const { return version_.nonRelease; }

  // Routes an exception that escaped a handler to UnhandledException; when that
  // returns false the error is written to stderr and the program quits with 1
  // (without CancelClose and Close). An exception that is not a std::exception
  // arrives as RuntimeError("Unknown"). An exception thrown by UnhandledException
  // itself counts as not handled; errors reported while it runs (its message box
  // pumps events) are only written to stderr. From a worker thread the error is
  // handed over to the main thread.
  void handleUnhandled(std::exception_ptr error) noexcept;

  // Windows register a CancelClose check here so Quit can ask each of them.
  void setWindowsCancelClose(std::function<bool()> anyWindowCancels);

 protected:
  virtual void Open() {}
  virtual bool CancelClose() { return false; }  // true cancels the quit
  virtual void Close() {}
  virtual bool UnhandledException(const std::exception& error) {
    (void)error;
    return false;
  }
  // The program's default window, opened right after Open.
  virtual void OpenDefaultWindow() {}

 private:
  std::unique_ptr<QCoreApplication> qt_;
  VersionInfo version_;
  void start();
  void leaveLoops(int exitCode);
  void quitAfterFailure();

  std::function<bool()> windowsCancelClose_;
  bool quitting_ = false;  // Quit is running its events
  bool running_ = false;
  bool quitRequested_ = false;
  bool failed_ = false;  // an unhandled error ends the run with 1
  bool handlingUnhandled_ = false;
  int exitCode_ = 0;
};

}  // namespace platform
