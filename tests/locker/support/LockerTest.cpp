#include "tests/locker/support/LockerTest.h"

#include "locker/mail/LogSMTPSocket.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"
#include "tests/locker/support/SettingsReset.h"
#include "tests/locker/support/TestPassword.h"

namespace lockertest {

QStringList textsBesideTrayNotice(const platform::testing::DialogResponderScope& dialogs) {
  QStringList texts = dialogs.texts();
  texts.removeAll("Vorsel cannot load menubar control because Cocoa is not loaded.");
  return texts;
}

void LockerTest::SetUp() {
  resetApp();
  app.settings().edit([&](locker::LockerSettings& s) { s.password = storedPassword(); });
}

void LockerTest::TearDown() {
  for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
  platform::testing::pumpEvents(0);
}

void LockerTest::resetApp() {
  app.settings().edit([&](locker::LockerSettings& s) { s.password.clear(); });
  resetSettings(app);
  app.passwordTries() = locker::PasswordTries{};
  if (app.mailer() != nullptr) {
    app.mailer()->closingMailEnded = false;
    app.mailer()->waitingAlerts = 0;
  }
}

}  // namespace lockertest
