// The Log tab's controls: made in the order that sets the drawing order (the
// mail group lies behind the controls in its frame), filled and refreshed.
#include "locker/tabs/LogTab.h"

#include "locker/launch/LogEntry.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PageControls.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace locker {
namespace {

using platform::Rect;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LogTab::LogTab(MainWin& win) : win_(win) {
  createControls();
  bindEvents();
}

void LogTab::createControls() {
  platform::Container& log = win_.tabs->Page(MainWin::kLogTab);
  logListBox = placeSystemControl<platform::ListBox>(log, "logListBox", Rect{30, 50, 360, 80},
                                                     static_cast<int>(LogEntry::kColumns.size()));
  QStringList headings;
  QStringList widths;
  for (const LogEntry::Column& column : LogEntry::kColumns) {
    headings << fromView(column.heading);
    widths << fromView(column.width);
  }
  logListBox->SetColumnWidths(widths.join(QLatin1Char(',')));
  logListBox->SetHasHeading(true);
  logListBox->SetHeadings(headings);
  setControlFont(*logListBox, 10);
  clearLogButton =
      button(log, "clearLogButton", Rect{230, 140, 69, 20}, "Clear", "Click to clear the log");
  enableLogBox = checkBox(log, "enableLogBox", Rect{37, 140, 94, 20}, "Enable log",
                          "When clicked Vorsel will log events in the current session and allow "
                          "notification");
  setTimer(logListTimer, platform::Timer::kModeMultiple, 100);
  saveLogButton = button(log, "saveLogButton", Rect{309, 140, 69, 20}, "Save",
                         "Click to save the log to a text file");
  mailGroup = placeSystemControl<platform::GroupBox>(log, "mailGroup", Rect{30, 167, 360, 165});
  mailGroup->SetEnabled(false);
  sendToLabel = placeSystemControl<platform::StaticText>(log, "sendToLabel", Rect{40, 204, 80, 20},
                                                         QStringLiteral("Send to:"));
  portLabel = placeSystemControl<platform::StaticText>(log, "portLabel", Rect{300, 230, 38, 20},
                                                       QStringLiteral("Port:"));
  smtpServerLabel = placeSystemControl<platform::StaticText>(
      log, "smtpServerLabel", Rect{40, 230, 80, 20}, QStringLiteral("SMTP Server:"));
  usernameLabel = placeSystemControl<platform::StaticText>(
      log, "usernameLabel", Rect{40, 275, 80, 20}, QStringLiteral("Username:"));
  recipientsField = editField(log, "recipientsField", Rect{140, 203, 240, 22},
                              "Enter an e-mail address that you want the alerts to be sent to");
  smtpServerField = editField(log, "smtpServerField", Rect{140, 230, 150, 22},
                              "Enter your smtp server address here");
  portField =
      editField(log, "portField", Rect{335, 230, 45, 22}, "Use to change the default mail port");
  portField->SetText(QStringLiteral("25"));
  portField->SetAlignment(platform::TextAlign::Center);
  authenticateBox =
      checkBox(log, "authenticateBox", Rect{40, 254, 240, 20}, "Server requires authentication",
               "Click if your smtp server requires authentication");
  smtpUserField = editField(log, "smtpUserField", Rect{140, 275, 150, 22},
                            "Enter your user name if your smtp server requires authentication");
  smtpUserField->SetEnabled(false);
  smtpPasswordField =
      editField(log, "smtpPasswordField", Rect{140, 300, 150, 22},
                "Enter your user password if your smtp server requires authentication");
  smtpPasswordField->SetPassword(true);
  smtpPasswordField->SetEnabled(false);
  passwordLabel = placeSystemControl<platform::StaticText>(
      log, "passwordLabel", Rect{40, 301, 80, 20}, QStringLiteral("Password:"));
  mailOnBox = checkBox(log, "mailOnBox", Rect{37, 177, 102, 20}, "Notify when:",
                       "When clicked Vorsel will e-mail selected log events in the current "
                       "session");
  mailOnLockBox = checkBox(log, "mailOnLockBox", Rect{140, 177, 78, 20}, "Locked",
                           "When clicked Vorsel will notify locking events by e-mail");
  mailOnQuitBox = checkBox(log, "mailOnQuitBox", Rect{325, 177, 53, 20}, "Quit",
                           "When clicked, the entire log will be sent by e-mail every time Vorsel "
                           "is quit");
  mailOnUnlockBox = checkBox(log, "mailOnUnlockBox", Rect{230, 177, 86, 20}, "Unlocked",
                             "When clicked Vorsel will notify unlocking events by e-mail");
  setTimer(quitMailTimer, platform::Timer::kModeOff, 500);
  setMailButton = new platform::PushButton(log, QStringLiteral("setMailButton"),
                                           Rect{309, 300, 69, 20}, QStringLiteral("Set"));
  setMailButton->SetEnabled(false);
}

void LogTab::bindEvents() {
  logListTimer.Action = [this] { logListTimer_Action(); };
  clearLogButton->Action = [this] { clearLogButton_Action(); };
  enableLogBox->Action = [this] { enableLogBox_Action(); };
  saveLogButton->Action = [this] { saveLogButton_Action(); };
  const auto bindField = [this](platform::EditField* field, std::string LockerSettings::*setting) {
    field->TextChange = [this, field, setting] { mailField_TextChange(*field, setting); };
  };
  bindField(recipientsField, &LockerSettings::mailRecipients);
  bindField(smtpServerField, &LockerSettings::smtpServer);
  bindField(smtpUserField, &LockerSettings::smtpUser);
  bindField(smtpPasswordField, &LockerSettings::smtpPassword);
  portField->TextChange = [this] { portField_TextChange(); };
  portField->Open = [this] { portField_Open(); };
  authenticateBox->Action = [this] { authenticateBox_Action(); };
  mailOnBox->Action = [this] { mailOnBox_Action(); };
  const auto bindNotifyBox = [this](platform::CheckBox* box, bool LockerSettings::*setting) {
    box->Action = [this, box, setting] { notifyBox_Action(*box, setting); };
  };
  bindNotifyBox(mailOnLockBox, &LockerSettings::mailOnLock);
  bindNotifyBox(mailOnUnlockBox, &LockerSettings::mailOnUnlock);
  bindNotifyBox(mailOnQuitBox, &LockerSettings::mailOnQuit);
  setMailButton->Action = [this] { setMailButton_Action(); };
  quitMailTimer.Action = [this] { quitMailTimer_Action(); };
}

void LogTab::fillFromSettings() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  mailOnBox->SetValue(held.mailOn);
  mailOnLockBox->SetValue(held.mailOnLock);
  mailOnUnlockBox->SetValue(held.mailOnUnlock);
  mailOnQuitBox->SetValue(held.mailOnQuit);
  smtpServerField->SetText(fromStd(held.smtpServer));
  portField->SetText(QString::number(held.smtpPort));
  recipientsField->SetText(fromStd(held.mailRecipients));
  authenticateBox->SetValue(held.smtpLogin);
  smtpUserField->SetText(fromStd(held.smtpUser));
  smtpPasswordField->SetText(fromStd(held.smtpPassword));
}

void LogTab::fillSwitches() {
  const LockerSettings& held = LockerProgram::current().settings().value();
  enableLogBox->SetValue(held.logOn);
  mailGroup->SetEnabled(held.logOn);
}

void LogTab::refreshState() {
  const bool logShown = logListBox->ListCount() > 0;
  clearLogButton->SetEnabled(logShown);
  saveLogButton->SetEnabled(logShown);
}

}  // namespace locker
