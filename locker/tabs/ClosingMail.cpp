#include "locker/tabs/ClosingMail.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/LogTab.h"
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
    const LogTab& logTab = MainWin::instance().tab<LogTab>();
    settings.notify = logTab.mailOnBox->Value();
    settings.atQuit = logTab.mailOnQuitBox->Value();
    settings.server = textOf(*logTab.smtpServerField);
    settings.port = textOf(*logTab.portField);
    settings.recipients = textOf(*logTab.recipientsField);
    settings.login = logTab.authenticateBox->Value();
    settings.user = textOf(*logTab.smtpUserField);
    settings.password = textOf(*logTab.smtpPasswordField);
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
