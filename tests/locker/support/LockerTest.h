#pragma once

#include "locker/app/App.h"
#include "platform/testing/DialogResponderScope.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lockertest {

// The dialogs' texts without the notice that the desktop has no status area
// (the offscreen platform of the tests has none).
QStringList textsBesideTrayNotice(const platform::testing::DialogResponderScope& dialogs);

// The locker's one application object with its settings at their start values
// and the test password set; message boxes go to `dialogs`, and no window
// outlives the test.
class LockerTest : public ::testing::Test {
 protected:
  locker::App& app = locker::App::instance();
  platform::testing::DialogResponderScope dialogs;

  void SetUp() override;
  void TearDown() override;

  // No password, and the settings and the state a test can leave behind back
  // at their start values. Fixtures add whatever else their tests touch.
  virtual void resetApp();
};

}  // namespace lockertest
