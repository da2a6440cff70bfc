#include "locker/core/App.h"

#include <QInputDevice>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// The offscreen platform reports each window operation it cannot do (raise,
// activate); those lines say nothing about the code under test.
QtMessageHandler standard = nullptr;

void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (standard != nullptr) standard(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  standard = qInstallMessageHandler(quietOffscreenNotes);
  // Qt's input-device list is freed at exit in reverse order of making; made
  // first, it outlives the application object that still refers to it.
  QInputDevice::devices();
  // The program's one application object, as in the real program.
  locker::App app(argc, argv, platform::VersionInfo{"Vorsel", 2, 1, 0, 0});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
