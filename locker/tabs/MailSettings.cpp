// The Log tab's mail settings: where alerts go, through which server, with
// which login, and which events are mailed. Each control writes its value into
// the application object at once; the boxes also save, the fields wait for "Set".
#include "locker/core/FieldText.h"
#include "locker/core/FlagScope.h"
#include "locker/mail/MailNetwork.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/SettingsTabs.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/core/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

#include <string>

namespace locker {
namespace {

// The settings are being read, or the window shows them: the controls take
// the stored values, which are neither written back nor saved again.
bool showingSettings(const LockerProgram& app) {
  return app.readingSettings || app.fillingMainWindow;
}

// Set while a field's own text is put back or its mask is set: the text
// change that raises is not the user's.
bool settingByCode = false;

// A mail field's text goes into its setting unless it holds what the
// settings record or a mail header cannot (a TAB, a line break, "<del>"):
// then the field goes back to the setting, and nothing is marked unsaved.
void fieldChanged(MainWin& win, platform::EditField& field, std::string LockerSettings::*setting) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app) || settingByCode) return;
  const std::string text = field.Text().toStdString();
  if (!fieldTextAllowed(text)) {
    const FlagScope restoring(settingByCode);
    field.SetText(QString::fromStdString(app.settings().value().*setting));
    return;
  }
  win.setMailButton->SetEnabled(true);
  app.settings().edit([&](LockerSettings& s) { s.*setting = text; });
}

void portField_TextChange(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app) || settingByCode) return;
  win.setMailButton->SetEnabled(true);
  const std::int32_t port = platform::ToInt32(platform::Val(win.portField->Text().toStdString()));
  app.settings().edit([port](LockerSettings& s) { s.smtpPort = port; });
}

void portField_Open(MainWin& win) { win.portField->SetMask(QStringLiteral("#####")); }

// The user-name and password fields follow the box also while the settings
// are shown, so a ticked box never shows them disabled.
void authenticateBox_Action(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  const bool ticked = win.authenticateBox->Value();
  win.smtpUserField->SetEnabled(ticked);
  win.smtpPasswordField->SetEnabled(ticked);
  if (showingSettings(app)) return;
  app.settings().edit([ticked](LockerSettings& s) { s.smtpLogin = ticked; });
  app.settingsChanged();
}

void notifyBoxChanged(const platform::CheckBox& box, bool LockerSettings::*setting) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app)) return;
  const bool ticked = box.Value();
  app.settings().edit([&](LockerSettings& s) { s.*setting = ticked; });
  app.settingsChanged();
}

void mailOnBox_Action(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app)) return;
  notifyBoxChanged(*win.mailOnBox, &LockerSettings::mailOn);
  if (!mailNetworkConnected()) {
    platform::MsgBox(QStringLiteral(
        "Please make sure you are connected to the internet for this function to complete."));
  }
}

void setMailButton_Action(MainWin& win) {
  LockerProgram& app = LockerProgram::current();
  app.settingsChanged();
  win.setMailButton->SetEnabled(false);
}

void bindField(MainWin& win, platform::EditField* field, std::string LockerSettings::*setting) {
  field->TextChange = [&win, field, setting] { fieldChanged(win, *field, setting); };
}

void bindNotifyBox(platform::CheckBox* box, bool LockerSettings::*setting) {
  box->Action = [box, setting] { notifyBoxChanged(*box, setting); };
}

}  // namespace

void bindMailSettings(MainWin& win) {
  bindField(win, win.recipientsField, &LockerSettings::mailRecipients);
  bindField(win, win.smtpServerField, &LockerSettings::smtpServer);
  bindField(win, win.smtpUserField, &LockerSettings::smtpUser);
  bindField(win, win.smtpPasswordField, &LockerSettings::smtpPassword);
  win.portField->TextChange = [&win] { portField_TextChange(win); };
  win.portField->Open = [&win] { portField_Open(win); };
  win.authenticateBox->Action = [&win] { authenticateBox_Action(win); };
  win.mailOnBox->Action = [&win] { mailOnBox_Action(win); };
  bindNotifyBox(win.mailOnLockBox, &LockerSettings::mailOnLock);
  bindNotifyBox(win.mailOnUnlockBox, &LockerSettings::mailOnUnlock);
  bindNotifyBox(win.mailOnQuitBox, &LockerSettings::mailOnQuit);
  win.setMailButton->Action = [&win] { setMailButton_Action(win); };
}

}  // namespace locker
