#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace guardtest {

// Input through the X server, as the user's keyboard and mouse make it
// (xdotool, by XTest); the event loop runs meanwhile.
namespace userinput {

// Runs xdotool with `arguments` to its end.
bool xdotool(const std::vector<std::string>& arguments);
// Moves the pointer onto the middle of `control`, lets it rest, presses the
// left button, holds it for 100 ms and lets go, as a hand clicks.
bool press(const QWidget& control);
bool type(const std::string& text);
bool key(const std::string& name);

}  // namespace userinput

// Busy loops, one per processor up to eight, for as long as the object lives:
// the desktop under load.
class BusyLoad {
 public:
  BusyLoad();

 private:
  std::vector<std::unique_ptr<ChildProcess>> loops_;
};

}  // namespace guardtest
