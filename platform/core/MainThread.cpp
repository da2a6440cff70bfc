#include "platform/core/MainThread.h"

#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace platform {

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

bool postToMain(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  return QMetaObject::invokeMethod(
      app, [work = std::move(work)] { guarded(work); }, Qt::QueuedConnection);
}

void callOnMain(const std::function<void()>& work) {
  if (onMainThread()) {
    work();
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) throw RuntimeError("No application to run the call");
  bool ran = false;
  std::exception_ptr failure;
  // A queued call that never ran (the application went away) still releases
  // the waiting caller; `ran` tells the two apart.
  const bool queued = QMetaObject::invokeMethod(
      app,
      [&] {
        ran = true;
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (!queued || !ran) throw RuntimeError("The main thread did not run the call");
  if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
