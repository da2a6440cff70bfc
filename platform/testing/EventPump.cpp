#include "platform/testing/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace platform::testing {

namespace {

void processOnce() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // Objects closed from the test body itself are deleted only on request.
  if (QThread::currentThread()->loopLevel() == 0)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void pumpEvents(int ms) {
  const QDeadlineTimer deadline(ms);
  QTimer wake;  // bounds each wait for events
  wake.start(10);
  do {
    processOnce();
  } while (!deadline.hasExpired());
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QTimer wake;
  wake.start(10);
  while (!done() && !deadline.hasExpired()) processOnce();
  return done();
}

}  // namespace platform::testing
