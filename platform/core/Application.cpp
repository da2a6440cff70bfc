#include "platform/core/Application.h"

#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"
#include "platform/core/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

Application* current = nullptr;

// What an escaped exception says, for stderr.
std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown";
  }
}

void writeToStderr(const char* context, const std::exception_ptr& error) {
  const std::string program = current != nullptr ? current->ShortVersion() : std::string();
  std::fprintf(stderr, "%s%s%s: %s\n", program.c_str(), program.empty() ? "" : ": ", context,
               describe(error).c_str());
  std::fflush(stderr);
}

}  // namespace

void reportUnhandled(std::exception_ptr error) noexcept {
  if (current != nullptr) {
    current->handleUnhandled(std::move(error));
  } else if (error) {
    writeToStderr("unhandled error", error);
  }
}

Application::Application(int& argc, char** argv, VersionInfo version, QtApplicationMaker makeQt)
    : version_(std::move(version)) {
  if (current != nullptr) throw std::logic_error("A program has only one Application");
  qt_ = makeQt(argc, argv);
  QCoreApplication::setApplicationName(QString::fromStdString(version_.shortVersion));
  QCoreApplication::setApplicationVersion(
      QStringLiteral("%1.%2.%3").arg(version_.major).arg(version_.minor).arg(version_.bug));
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

int Application::run() {
  quitRequested_ = false;
  exitCode_ = 0;
  if (failed_) {
    // An unhandled error before the run already ended the program.
    failed_ = false;
    return 1;
  }
  running_ = true;
  // Open is the first event the loop delivers, so everything Open starts (a
  // modal message, a Quit) meets a running loop.
  QMetaObject::invokeMethod(
      this, [this] { start(); }, Qt::QueuedConnection);
  const int loopCode = QCoreApplication::exec();
  running_ = false;
  failed_ = false;
  return quitRequested_ ? exitCode_ : loopCode;
}

void Application::start() {
  guarded([this] { Open(); });
  if (!quitRequested_) guarded([this] { OpenDefaultWindow(); });
}

bool Application::Quit(int exitCode) {
  if (!onMainThread()) return resultOnMain([this, exitCode] { return Quit(exitCode); });
  if (quitting_) return false;  // a handler of this quit asked again
  quitting_ = true;
  bool cancelled = guarded([this] { return CancelClose(); });
  if (!cancelled && windowsCancelClose_) {
    cancelled = guarded([this] { return windowsCancelClose_(); });
  }
  if (!cancelled) guarded([this] { Close(); });
  quitting_ = false;
  if (cancelled) return false;
  leaveLoops(exitCode);
  return true;
}

void Application::leaveLoops(int exitCode) {
  quitRequested_ = true;
  if (!failed_) exitCode_ = exitCode;
  // Leaves every loop of the main thread, nested ones included; loops entered
  // afterwards return at once until the outermost exec() has returned.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode_);
}

void Application::quitAfterFailure() {
  failed_ = true;
  exitCode_ = 1;
  leaveLoops(1);
}

void Application::setWindowsCancelClose(std::function<bool()> anyWindowCancels) {
  windowsCancelClose_ = std::move(anyWindowCancels);
}

void Application::handleUnhandled(std::exception_ptr error) noexcept {
  if (!error) return;
  if (!onMainThread()) {
    if (!postToMain([this, error] { handleUnhandled(error); })) {
      writeToStderr("unhandled error", error);
    }
    return;
  }
  if (handlingUnhandled_) {
    writeToStderr("error while handling another error", error);
    return;
  }
  handlingUnhandled_ = true;
  bool handled = false;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      handled = UnhandledException(e);
    } catch (...) {
      handled = UnhandledException(RuntimeError("Unknown"));
    }
  } catch (...) {
    writeToStderr("error in UnhandledException", std::current_exception());
    handled = false;
  }
  handlingUnhandled_ = false;
  if (!handled) {
    writeToStderr("unhandled error", error);
    quitAfterFailure();
  }
}

}  // namespace platform
