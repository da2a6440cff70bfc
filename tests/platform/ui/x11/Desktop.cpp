#include "Desktop.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Starts `arguments` as a child that dies with this process; its output goes
// to /dev/null. Returns its pid, or -1.
pid_t spawn(const std::vector<std::string>& arguments, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// The display number Xvfb writes once it takes clients; empty after 10 s.
std::string readDisplay(int fd) {
  std::string number;
  pollfd wait{fd, POLLIN, 0};
  while (poll(&wait, 1, 10000) > 0) {
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

// True once a window manager has announced itself on the root window.
bool managerRunning(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
  bool running = false;
  if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    running = property != nullptr && xcb_get_property_value_length(property) == 4;
    free(property);
  }
  free(atom);
  xcb_disconnect(connection);
  return running;
}

}  // namespace

Desktop::Desktop() {
  int ends[2];
  if (pipe(ends) != 0) {
    failure_ = "no pipe for Xvfb's display number";
    return;
  }
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x800x24",
                   "-nolisten", "tcp"},
                  ends[1]);
  close(ends[1]);
  const std::string number = readDisplay(ends[0]);
  close(ends[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start";
    return;
  }
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  manager_ = spawn({"openbox"});
  for (int tries = 0; tries < 100 && !managerRunning(display); ++tries) usleep(100000);
  if (!managerRunning(display)) failure_ = "openbox did not start";
}

Desktop::~Desktop() {
  for (const pid_t pid : {manager_, server_}) {
    if (pid <= 0) continue;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}
