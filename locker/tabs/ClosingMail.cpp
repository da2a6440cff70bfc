#include "locker/tabs/ClosingMail.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"

namespace locker {
namespace {

std::string textOf(const platform::EditField& field) { return field.Text().toStdString(); }

}  // namespace

bool ClosingMailSettings::complete() const {
  return notify && atQuit && !server.empty() && !recipients.empty() &&
         (!login || (!user.empty() && !password.empty()));
}

ClosingMailSettings closingMailSettings() {
  ClosingMailSettings settings;
  if (MainWin::exists()) {
    const MainWin& main = MainWin::instance();
    settings.notify = main.mailOnBox->Value();
    settings.atQuit = main.mailOnQuitBox->Value();
    settings.server = textOf(*main.smtpServerField);
    settings.port = textOf(*main.portField);
    settings.recipients = textOf(*main.recipientsField);
    settings.login = main.authenticateBox->Value();
    settings.user = textOf(*main.smtpUserField);
    settings.password = textOf(*main.smtpPasswordField);
    return settings;
  }
  const LockerProgram& app = LockerProgram::current();
  settings.notify = app.settings().value().mailOn;
  settings.atQuit = app.settings().value().mailOnQuit;
  settings.server = app.settings().value().smtpServer;
  settings.port = app.settings().value().smtpPort != 0
                      ? std::to_string(app.settings().value().smtpPort)
                      : std::string();
  settings.recipients = app.settings().value().mailRecipients;
  settings.login = app.settings().value().smtpLogin;
  settings.user = app.settings().value().smtpUser;
  settings.password = app.settings().value().smtpPassword;
  return settings;
}

}  // namespace locker
