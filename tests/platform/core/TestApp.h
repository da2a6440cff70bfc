#pragma once

#include "platform/core/Application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace platform::test {

// The test program's one application object; each event does what the test
// installs and records that it ran.
class TestApp : public Application {
 public:
  using Application::Application;

  void resetHooks() {
    onOpen = nullptr;
    onDefaultWindow = nullptr;
    cancelClose = nullptr;
    onClose = nullptr;
    onUnhandled = nullptr;
    setWindowsCancelClose(nullptr);
    events.clear();
  }

  std::function<void()> onOpen;
  std::function<void()> onDefaultWindow;
  std::function<bool()> cancelClose;
  std::function<void()> onClose;
  std::function<bool(const std::exception&)> onUnhandled;
  std::vector<std::string> events;

 protected:
  void Open() override {
    events.push_back("Open");
    if (onOpen) onOpen();
  }
  void OpenDefaultWindow() override {
    events.push_back("OpenDefaultWindow");
    if (onDefaultWindow) onDefaultWindow();
  }
  bool CancelClose() override {
    events.push_back("CancelClose");
    return cancelClose ? cancelClose() : false;
  }
  void Close() override {
    events.push_back("Close");
    if (onClose) onClose();
  }
  bool UnhandledException(const std::exception& error) override {
    events.push_back(std::string("UnhandledException:") + error.what());
    return onUnhandled ? onUnhandled(error) : true;
  }
};

// The test program's application, made by main() for the whole run (Qt allows
// one; made there, it goes before Qt's own globals do).
TestApp& testApp();

// Runs the event loop until done() holds or the time is up; returns done().
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const QDeadlineTimer deadline(timeoutMs);
  QTimer wake;  // bounds each wait for events
  wake.start(20);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return done();
}

}  // namespace platform::test
