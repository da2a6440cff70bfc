#include "platform/core/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

// A hand-over is a few file names; anything larger is not one of ours.
constexpr qint64 kMaxMessageBytes = 256 * 1024;
constexpr quint32 kMaxArguments = 64;
constexpr char kTaken = 'K';

}  // namespace

SingleInstance::SingleInstance(const std::string& programName) : name_(programName) {
  // Qt checks that the runtime folder belongs to the user and is private (or
  // makes a private one when $XDG_RUNTIME_DIR is unset).
  folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();  // removes the socket file
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::string SingleInstance::lockPath() const {
  return folder_.empty() ? std::string() : folder_ + "/" + name_ + ".lock";
}

std::string SingleInstance::socketPath() const {
  return folder_.empty() ? std::string() : folder_ + "/" + name_ + ".socket";
}

bool SingleInstance::claim() {
  if (lockFd_ >= 0) return true;
  if (folder_.empty()) return true;
  const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool SingleInstance::handOver(const std::vector<std::string>& arguments, int timeoutMs) {
  if (socketPath().empty()) return false;
  QByteArray message;
  {
    QDataStream out(&message, QIODevice::WriteOnly);
    out << static_cast<quint32>(arguments.size());
    for (const std::string& argument : arguments)
      out << QByteArray(argument.data(), static_cast<qsizetype>(argument.size()));
  }
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  // The first run may still be starting and not listen yet.
  while (true) {
    socket.connectToServer(QString::fromStdString(socketPath()));
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  socket.write(message);
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  while (socket.bytesAvailable() < 1) {
    if (deadline.hasExpired() ||
        !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      return false;
  }
  char answer = 0;
  return socket.getChar(&answer) && answer == kTaken;
}

std::optional<int> SingleInstance::claimOrHandOver(const std::vector<std::string>& arguments) {
  if (claim()) return std::nullopt;
  if (handOver(arguments)) return 0;
  std::fprintf(stderr, "%s is already running but did not answer.\n", name_.c_str());
  return 1;
}

bool SingleInstance::listen() {
  if (server_ != nullptr) return true;
  if (lockFd_ < 0 || socketPath().empty()) return false;
  const QString path = QString::fromStdString(socketPath());
  // Holding the lock, any socket file left here is a dead run's.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readFrom(peer); });
      // A peer that never finishes its message is dropped.
      QTimer::singleShot(10000, peer, [peer] { peer->abort(); });
    }
  });
  return true;
}

void SingleInstance::readFrom(QLocalSocket* peer) {
  if (peer->bytesAvailable() > kMaxMessageBytes) {
    peer->abort();
    return;
  }
  QDataStream in(peer);
  in.startTransaction();
  quint32 count = 0;
  in >> count;
  if (in.status() == QDataStream::Ok && count > kMaxArguments) {
    peer->abort();
    return;
  }
  std::vector<std::string> arguments;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QByteArray argument;
    in >> argument;
    arguments.emplace_back(argument.constData(), static_cast<std::size_t>(argument.size()));
  }
  if (!in.commitTransaction()) return;  // the rest is still on its way
  peer->putChar(kTaken);
  peer->flush();
  peer->disconnectFromServer();
  // The later run is answered first, so nothing shown here keeps it waiting.
  QTimer::singleShot(0, this, [this, arguments] { HandedOver(arguments); });
}

}  // namespace platform
