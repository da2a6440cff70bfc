#include "platform/testing/TestApplication.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// The offscreen platform reports each window operation it cannot do (raise);
// those lines say nothing about the code under test.
QtMessageHandler standard = nullptr;

void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (standard != nullptr) standard(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  standard = qInstallMessageHandler(quietOffscreenNotes);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new platform::testing::ApplicationEnvironment);
  return RUN_ALL_TESTS();
}
