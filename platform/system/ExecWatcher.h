#pragma once

#include "platform/system/Pidfd.h"

#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace platform {

// Hears, within milliseconds, that one of a few executables is being started:
// fanotify inode marks for FAN_OPEN_EXEC, which an unprivileged user may set
// (with FAN_REPORT_FID, Linux 5.13 and later). An inotify watch on their
// folders marks a file again when an upgrade puts a new one in its place.
// Where fanotify is refused it stays silent and the process scan alone hears
// the launch.
class ExecWatcher : public QObject {
  Q_OBJECT
 public:
  ExecWatcher();
  ~ExecWatcher() override;

  // Watches exactly these files (symbolic links followed). True when fanotify
  // marked every one that exists.
  bool watch(const std::vector<std::string>& paths);
  // True when the kernel lets this user watch executions.
  bool available();
  // The kernel's queue of executions, for a reader of its own (non-blocking);
  // from now on this watcher neither reads nor tells them. -1 where
  // fanotify is refused.
  int handOverExecutions();
  // Tells the executions heard so far.
  void readExecutions();

 signals:
  // One of the watched files (as `watch` resolved it) was opened for
  // execution, told by the file handle the kernel reports with the event. The
  // kernel does not tell an unprivileged listener who it was: empty when the
  // handle names no watched file any more (it was just replaced).
  void executed(const std::string& file);

 private:
  bool open();
  bool mark(const std::string& path);
  // The files by the key of their handle: the filesystem id, the handle's
  // type and its bytes, as a fid event carries them.
  static std::string handleKey(const std::string& path);
  void readFolderChanges();

  OwnedFd fanotify_;
  OwnedFd inotify_;
  std::unique_ptr<QSocketNotifier> executions_;
  std::unique_ptr<QSocketNotifier> folderChanges_;
  bool refused_ = false;
  std::vector<std::string> files_;
  std::map<std::string, std::string> fileByHandle_;
  std::map<int, std::string> folders_;  // inotify watch -> folder
};

}  // namespace platform
