#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace platform {

// The build's version record of one program.
struct VersionInfo {
  std::string shortVersion;  // names the preferences file
  int major = 0;
  int minor = 0;
  int bug = 0;
  int nonRelease = 0;  // 0 for a release build
};

// The one application object of a program. A program subclasses it (`class App`),
// overrides the events it handles and calls run() from main().
class Application : public QObject {
  Q_OBJECT
 public:
  Application(int& argc, char** argv, VersionInfo version);
  ~Application() override;

  static Application* instance();

  // Raises Open, then OpenDefaultWindow(), then runs the event loop until Quit.
  // Returns the exit code.
  int run();

  // CancelClose (may cancel), each open window's CancelClose, Close, then leaves
  // every event loop, nested ones included. Returns false when cancelled.
  bool Quit(int exitCode = 0);

  const std::string& ShortVersion() const { return version_.shortVersion; }
  int MajorVersion() const { return version_.major; }
  int MinorVersion() const { return version_.minor; }
  int BugVersion() const { return version_.bug; }
  int NonReleaseVersion() const { return version_.nonRelease; }

  // Routes an exception that escaped a handler to UnhandledException; when that
  // returns false the error is written to stderr and the program quits with 1.
  void handleUnhandled(std::exception_ptr error) noexcept;

  // Windows register a CancelClose check here so Quit can ask each of them.
  void setWindowsCancelClose(std::function<bool()> anyWindowCancels);

 protected:
  virtual void Open() {}
  virtual bool CancelClose() { return false; }  // true cancels the quit
  virtual void Close() {}
  virtual bool UnhandledException(const std::exception& error) { (void)error; return false; }
  // The program's default window, opened right after Open.
  virtual void OpenDefaultWindow() {}

 private:
  std::unique_ptr<QApplication> qt_;
  VersionInfo version_;
  std::function<bool()> windowsCancelClose_;
  bool quitting_ = false;
};

}  // namespace platform
