#pragma once

#include "cutter/app/App.h"

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>

namespace cutter::test {

// The test program's one application object: the cutter's own App, with its
// Open event reachable from the tests.
class CoreTestApp : public App {
 public:
  using App::App;
  using App::Open;
};

// Makes the test program's App (version 2.0.12); main() hands it to
// platform::testing::runAllTests, which holds it for the run.
std::unique_ptr<CoreTestApp> makeTestApp(int& argc, char** argv);

// The App of the running test program.
CoreTestApp& testApp();

// Puts every setting and the hand-over back to the values App starts with,
// removes the preferences file and closes every window.
void resetApp();

// The preferences file, whole.
std::string readPrefs();
void writePrefs(const std::string& bytes);

// While it lives, files of this process cannot grow beyond `bytes`: writes
// past the limit fail with EFBIG (the signal is ignored). Makes a real write
// fail even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace cutter::test
