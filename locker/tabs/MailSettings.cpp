// The Log tab's mail settings: where alerts go, through which server, with
// which login, and which events are mailed. Each control writes its value into
// the application object at once; the boxes also save, the fields wait for "Set".
#include "locker/core/FieldText.h"
#include "locker/core/FlagScope.h"
#include "locker/mail/MailNetwork.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/LogTab.h"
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
bool showingSettings(const LockerProgram& app, const MainWin& win) {
  return app.settings().loading() || win.filling();
}

}  // namespace

// A mail field's text goes into its setting unless it holds what the
// settings record or a mail header cannot (a TAB, a line break, "<del>"):
// then the field goes back to the setting, and nothing is marked unsaved.
void LogTab::mailField_TextChange(platform::EditField& field,
                                  std::string LockerSettings::*setting) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app, win_) || settingByCode_) return;
  const std::string text = field.Text().toStdString();
  if (!fieldTextAllowed(text)) {
    const FlagScope restoring(settingByCode_);
    field.SetText(QString::fromStdString(app.settings().value().*setting));
    return;
  }
  setMailButton->SetEnabled(true);
  app.settings().edit([&](LockerSettings& s) { s.*setting = text; });
}

void LogTab::portField_TextChange() {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app, win_) || settingByCode_) return;
  setMailButton->SetEnabled(true);
  const std::int32_t port = platform::ToInt32(platform::Val(portField->Text().toStdString()));
  app.settings().edit([port](LockerSettings& s) { s.smtpPort = port; });
}

void LogTab::portField_Open() { portField->SetMask(QStringLiteral("#####")); }

// The user-name and password fields follow the box also while the settings
// are shown, so a ticked box never shows them disabled.
void LogTab::authenticateBox_Action() {
  LockerProgram& app = LockerProgram::current();
  const bool ticked = authenticateBox->Value();
  smtpUserField->SetEnabled(ticked);
  smtpPasswordField->SetEnabled(ticked);
  if (showingSettings(app, win_)) return;
  app.settings().edit([ticked](LockerSettings& s) { s.smtpLogin = ticked; });
  app.settingsChanged();
}

void LogTab::notifyBox_Action(const platform::CheckBox& box, bool LockerSettings::*setting) {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app, win_)) return;
  const bool ticked = box.Value();
  app.settings().edit([&](LockerSettings& s) { s.*setting = ticked; });
  app.settingsChanged();
}

void LogTab::mailOnBox_Action() {
  LockerProgram& app = LockerProgram::current();
  if (showingSettings(app, win_)) return;
  notifyBox_Action(*mailOnBox, &LockerSettings::mailOn);
  if (!mailNetworkConnected()) {
    platform::MsgBox(QStringLiteral(
        "Please make sure you are connected to the internet for this function to complete."));
  }
}

void LogTab::setMailButton_Action() {
  LockerProgram::current().settingsChanged();
  setMailButton->SetEnabled(false);
}

}  // namespace locker
