#pragma once

#include <string>

// A desktop of the test program's own: Xvfb on a free display with openbox
// managing its windows. Made before the application object, so Qt connects
// to it; both servers end with the test program.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Empty when the desktop runs; otherwise why it could not be started.
  const std::string& failure() const { return failure_; }

 private:
  int server_ = -1;
  int manager_ = -1;
  std::string failure_;
};
