#include "UserInput.h"

#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <thread>

namespace guardtest {
namespace userinput {

bool xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{QStandardPaths::findExecutable("xdotool").toStdString()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess run(argv);
  return run.started() && run.waitForExit(10000);
}

bool press(const QWidget& control) {
  const QPoint at = control.mapToGlobal(control.rect().center());
  return xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "sleep", "0.3",
                  "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
}

bool type(const std::string& text) { return xdotool({"type", "--delay", "20", text}); }

bool key(const std::string& name) { return xdotool({"key", name}); }

}  // namespace userinput

BusyLoad::BusyLoad() {
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  for (unsigned i = 0; i < count; ++i)
    loops_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"sh", "-c", "while :; do :; done"}));
}

}  // namespace guardtest
