#include "locker/mainwindow/ChangePassWin.h"
#include "locker/mainwindow/EnterPasswin.h"

#include "locker/app/App.h"
#include "locker/core/FieldText.h"
#include "locker/mainwindow/ControlFont.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordSheet.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <QColor>

namespace locker {
namespace {

using platform::Rect;

const char* const kRefusedText =
    "A password cannot hold tabs, line breaks, other control characters or \"<del>\".";
const char* const kMismatchText =
    "The two passwords do not match, please enter the same password twice.";

platform::WindowDesign changeDesign() {
  platform::WindowDesign design = passwordSheetDesign();
  design.placement = platform::Placement::MainScreenCentred;
  return design;
}

platform::EditField* passwordField(platform::Container& on, const char* name, Rect frame,
                                   const QString& help) {
  auto* field = placeSystemControl<platform::EditField>(on, name, frame);
  field->SetLimitText(ChangePassWin::kMaxPasswordLength);
  field->SetHelpTag(help);
  return field;
}

}  // namespace

ChangePassWin::ChangePassWin() : platform::Window(changeDesign()) {
  Layout();
  CreateControls0();
}

ChangePassWin::~ChangePassWin() = default;

void ChangePassWin::closeIfOpen() {
  if (exists()) instance().Close();
}

void ChangePassWin::Layout() {
  Open = [this] { Open_Event(); };
  Closing = [this] { Close_Event(); };
  // Whichever way the window was opened, typing goes into the first field.
  Activate = [this] {
    if (focusWidget() == nullptr) EditField1->SetFocus();
  };
  // Cancel is refused until a password exists.
  closeAsCancel(*this, [this] { PBCancel_Action(); });
}

void ChangePassWin::CreateControls0() {
  EditField1 = passwordField(*this, "EditField1", Rect{180, 70, 160, 22},
                             "Enter the new password (max 8 characters)");
  EditField2 =
      passwordField(*this, "EditField2", Rect{180, 110, 160, 22}, "Confirm the new password");
  EditField1->TextChange = [this] { judgeFields(); };
  EditField2->TextChange = [this] { judgeFields(); };

  StaticText1 = placeSystemControl<platform::StaticText>(
      *this, "StaticText1", Rect{40, 70, 100, 20}, QStringLiteral("New Password:"));
  StaticText2 = placeSystemControl<platform::StaticText>(
      *this, "StaticText2", Rect{40, 110, 100, 20}, QStringLiteral("Confirm:"));

  PBSet = placeSystemControl<platform::PushButton>(*this, "PBSet", Rect{271, 260, 69, 20},
                                                   QStringLiteral("Set"));
  PBSet->SetHelpTag("Set the new password");
  PBSet->SetEnabled(false);
  PBSet->SetDefault(true);
  PBSet->Action = [this] { PBSet_Action(); };

  PBCancel = placeSystemControl<platform::PushButton>(*this, "PBCancel", Rect{40, 260, 69, 20},
                                                      QStringLiteral("Cancel"));
  PBCancel->SetHelpTag("Cancels the password change and returns");
  PBCancel->Action = [this] { PBCancel_Action(); };

  CheckBox1 = placeSystemControl<platform::CheckBox>(*this, "CheckBox1", Rect{180, 150, 80, 20},
                                                     QStringLiteral("View"));
  CheckBox1->SetHelpTag("Ticked views the password normally");
  CheckBox1->Action = [this] { CheckBox1_Action(); };

  StaticText3 = placeSystemControl<platform::StaticText>(
      *this, "StaticText3", Rect{20, 30, 340, 20},
      QStringLiteral("Please enter and confirm your password here."));
  StaticText3->SetAlignment(platform::TextAlign::Center);
  StaticText3->SetMultiline(true);

  StaticText4 = placeSystemControl<platform::StaticText>(
      *this, "StaticText4", Rect{20, 190, 340, 50},
      QStringLiteral("Please do not forget your password as you will be required to purchase a "
                     "tool to reset it."));
  StaticText4->SetAlignment(platform::TextAlign::Center);
  StaticText4->SetMultiline(true);
  StaticText4->SetTextColor(QColor(0xFF, 0x03, 0x00));
}

void ChangePassWin::Open_Event() {
  placeOverMainWin(*this);
  EditField1->SetPassword(true);
  EditField2->SetPassword(true);
  EditField1->SetFocus();
  setStatusItemEnabled(false);
}

void ChangePassWin::Close_Event() { setStatusItemEnabled(true); }

void ChangePassWin::judgeFields() {
  PBSet->SetEnabled(!EditField1->Text().isEmpty() && !EditField2->Text().isEmpty());
}

void ChangePassWin::CheckBox1_Action() {
  const bool masked = !CheckBox1->Value();
  EditField1->SetPassword(masked);
  EditField2->SetPassword(masked);
}

// The two fields are compared when Set is pressed; letter case does not count,
// as the password is compared without it wherever it is asked for.
void ChangePassWin::PBSet_Action() {
  const QString password = EditField1->Text();
  const QString confirmation = EditField2->Text();
  if (password.isEmpty() || confirmation.isEmpty()) return;
  if (!fieldTextAllowed(password.toStdString()) || !fieldTextAllowed(confirmation.toStdString())) {
    platform::MsgBox(QString::fromUtf8(kRefusedText));
    return;
  }
  if (password.toCaseFolded() != confirmation.toCaseFolded()) {
    platform::MsgBox(QString::fromUtf8(kMismatchText));
    return;
  }
  App& app = App::instance();
  app.setPassword(password.toStdString());
  app.prefchange = true;
  EnterPasswin::purpose.quit = false;
  MainWin& main = MainWin::instance();
  main.CancelChange = false;
  main.CancelEnter = false;
  main.doquit = false;
  main.makeChange = true;
  main.handlesheet();
  platform::MsgBox(QStringLiteral("Password set!"));
}

void ChangePassWin::PBCancel_Action() {
  App& app = App::instance();
  if (app.settings.password.empty()) {
    platform::MsgBox(QStringLiteral("You must set a password to continue."));
    return;
  }
  EnterPasswin::purpose.quit = false;
  app.prefchange = false;
  MainWin& main = MainWin::instance();
  main.CancelEnter = false;
  main.makeChange = false;
  main.doquit = false;
  main.CancelChange = true;
  main.handlesheet();
}

}  // namespace locker
