#include "platform/core/TerminationSignal.h"

#include "platform/core/Guarded.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace platform {
namespace {

int signalPipe[2] = {-1, -1};

void writeToPipe(int signalNumber) {
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // Only async-signal-safe work here; the main thread does the rest.
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void onTerminationSignal(std::function<void()> handler) {
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
    unsigned char byte;
    while (::read(signalPipe[0], &byte, 1) == 1) {
    }
    guarded(handler);
  });
  struct sigaction action = {};
  action.sa_handler = writeToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace platform
