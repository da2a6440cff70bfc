#include "platform/testing/TestProgram.h"

#include "platform/testing/TestApplication.h"

#include <QInputDevice>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace platform::testing {

namespace {

// Qt's list of input devices is made on first use and freed at exit in reverse
// order of making; made before the application object, it outlives it, and the
// object's pointer devices can still take themselves off it.
void startTestProgram(int& argc, char** argv) {
  QInputDevice::devices();
  ::testing::InitGoogleTest(&argc, argv);
}

QtMessageHandler standardHandler = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (standardHandler != nullptr) standardHandler(type, context, text);
}

}  // namespace

int runAllTests(int& argc, char** argv, const ApplicationMaker& makeApplication) {
  startTestProgram(argc, argv);
  const std::unique_ptr<Application> application = makeApplication(argc, argv);
  return RUN_ALL_TESTS();
}

int runAllTests(int& argc, char** argv) {
  startTestProgram(argc, argv);
  ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
  return RUN_ALL_TESTS();
}

void quietOffscreenNotes() { standardHandler = qInstallMessageHandler(dropOffscreenNotes); }

}  // namespace platform::testing
