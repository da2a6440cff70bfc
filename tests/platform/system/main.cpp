#include "platform/testing/TestApplication.h"

#include <QInputDevice>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Qt's list of input devices is made on first use and freed at exit in
  // reverse order of making; made before the application object, it outlives
  // it, and the object's pointer devices can still take themselves off it.
  QInputDevice::devices();
  // The status item, windows and pixmaps need the application object.
  platform::testing::testApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
