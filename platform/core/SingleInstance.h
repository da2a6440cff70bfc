#pragma once

#include "platform/core/Event.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One run of a program per user session, as on the original platform, where
// an application runs once and a second launch goes to the running one. The
// first run holds a lock in the session's runtime folder ($XDG_RUNTIME_DIR,
// private to the user) and listens on a local socket beside it; a later run
// hands its arguments over that socket and ends. The kernel drops the lock
// when a run ends in any way, so a crashed run never blocks the next one.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `programName` names the lock and the socket ("QuillmarkAudio").
  explicit SingleInstance(const std::string& programName);
  ~SingleInstance() override;

  // True when this is the session's first run of the program; it keeps the
  // lock until it ends. Also true when the session has no runtime folder to
  // hold a lock in (each run then stands alone).
  bool claim();

  // In a later run: gives `arguments` to the first run, waiting up to
  // `timeoutMs` for it to listen and take them. True once it confirmed.
  bool handOver(const std::vector<std::string>& arguments, int timeoutMs = 10000);

  // At start-up: nullopt when this run claims the session; otherwise hands
  // `arguments` to the first run and gives this run's exit status, 0 once
  // they were taken, 1 (said on stderr) when the first run did not answer.
  std::optional<int> claimOrHandOver(const std::vector<std::string>& arguments);

  // In the first run: from now on each later run's arguments raise HandedOver
  // on the main thread, after that run has been answered.
  bool listen();

  Event<void(std::vector<std::string> arguments)> HandedOver;

  // Where the lock and the socket live; empty without a runtime folder.
  std::string lockPath() const;
  std::string socketPath() const;

 private:
  void readFrom(QLocalSocket* peer);

  std::string folder_;
  std::string name_;
  int lockFd_ = -1;
  QLocalServer* server_ = nullptr;
};

}  // namespace platform
