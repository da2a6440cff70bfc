#include "locker/mainwindow/NewPasswordWindow.h"
#include "locker/mainwindow/PasswordPrompt.h"

#include "locker/core/FieldText.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordSheet.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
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
  field->SetLimitText(NewPasswordWindow::kMaxPasswordLength);
  field->SetHelpTag(help);
  return field;
}

}  // namespace

NewPasswordWindow::NewPasswordWindow() : platform::Window(changeDesign()) {
  Layout();
  createControls();
}

NewPasswordWindow::~NewPasswordWindow() = default;

void NewPasswordWindow::closeIfOpen() {
  if (exists()) instance().Close();
}

void NewPasswordWindow::Layout() {
  Open = [this] { Open_Event(); };
  Closing = [this] { Close_Event(); };
  // Whichever way the window was opened, typing goes into the first field.
  Activate = [this] {
    if (focusWidget() == nullptr) newPasswordField->SetFocus();
  };
  // Cancel is refused until a password exists.
  closeAsCancel(*this, [this] { cancelButton_Action(); });
}

void NewPasswordWindow::createControls() {
  newPasswordField = passwordField(*this, "newPasswordField", Rect{180, 70, 160, 22},
                                   "Enter the new password (max 8 characters)");
  confirmField =
      passwordField(*this, "confirmField", Rect{180, 110, 160, 22}, "Confirm the new password");
  newPasswordField->TextChange = [this] { judgeFields(); };
  confirmField->TextChange = [this] { judgeFields(); };

  newPasswordLabel = placeSystemControl<platform::StaticText>(
      *this, "newPasswordLabel", Rect{40, 70, 100, 20}, QStringLiteral("New Password:"));
  confirmLabel = placeSystemControl<platform::StaticText>(
      *this, "confirmLabel", Rect{40, 110, 100, 20}, QStringLiteral("Confirm:"));

  setButton = placeSystemControl<platform::PushButton>(*this, "setButton", Rect{271, 260, 69, 20},
                                                       QStringLiteral("Set"));
  setButton->SetHelpTag("Set the new password");
  setButton->SetEnabled(false);
  setButton->SetDefault(true);
  setButton->Action = [this] { setButton_Action(); };

  cancelButton = placeSystemControl<platform::PushButton>(
      *this, "cancelButton", Rect{40, 260, 69, 20}, QStringLiteral("Cancel"));
  cancelButton->SetHelpTag("Cancels the password change and returns");
  cancelButton->Action = [this] { cancelButton_Action(); };

  viewBox = placeSystemControl<platform::CheckBox>(*this, "viewBox", Rect{180, 150, 80, 20},
                                                   QStringLiteral("View"));
  viewBox->SetHelpTag("Ticked views the password normally");
  viewBox->Action = [this] { viewBox_Action(); };

  instructionText = placeSystemControl<platform::StaticText>(
      *this, "instructionText", Rect{20, 30, 340, 20},
      QStringLiteral("Please enter and confirm your password here."));
  instructionText->SetAlignment(platform::TextAlign::Center);
  instructionText->SetMultiline(true);

  warningText = placeSystemControl<platform::StaticText>(
      *this, "warningText", Rect{20, 190, 340, 50},
      QStringLiteral("Please do not forget your password as you will be required to purchase a "
                     "tool to reset it."));
  warningText->SetAlignment(platform::TextAlign::Center);
  warningText->SetMultiline(true);
  warningText->SetTextColor(QColor(0xFF, 0x03, 0x00));
}

void NewPasswordWindow::Open_Event() {
  placeOverMainWin(*this);
  newPasswordField->SetPassword(true);
  confirmField->SetPassword(true);
  newPasswordField->SetFocus();
  setStatusItemEnabled(false);
}

void NewPasswordWindow::Close_Event() { setStatusItemEnabled(true); }

void NewPasswordWindow::judgeFields() {
  setButton->SetEnabled(!newPasswordField->Text().isEmpty() && !confirmField->Text().isEmpty());
}

void NewPasswordWindow::viewBox_Action() {
  const bool masked = !viewBox->Value();
  newPasswordField->SetPassword(masked);
  confirmField->SetPassword(masked);
}

// The two fields are compared when Set is pressed; letter case does not count,
// as the password is compared without it wherever it is asked for.
void NewPasswordWindow::setButton_Action() {
  const QString password = newPasswordField->Text();
  const QString confirmation = confirmField->Text();
  if (password.isEmpty() || confirmation.isEmpty()) return;
  if (!fieldTextAllowed(password.toStdString()) || !fieldTextAllowed(confirmation.toStdString())) {
    platform::MsgBox(QString::fromUtf8(kRefusedText));
    return;
  }
  if (password.toCaseFolded() != confirmation.toCaseFolded()) {
    platform::MsgBox(QString::fromUtf8(kMismatchText));
    return;
  }
  LockerProgram& app = LockerProgram::current();
  app.setPassword(password.toStdString());
  app.settings().markUnsaved();
  PasswordPrompt::purpose.quit = false;
  MainWin& main = MainWin::instance();
  main.newPasswordCancelled = false;
  main.promptCancelled = false;
  main.quitConfirmed = false;
  main.newPasswordSet = true;
  main.actOnPasswordWindows();
  platform::MsgBox(QStringLiteral("Password set!"));
}

void NewPasswordWindow::cancelButton_Action() {
  LockerProgram& app = LockerProgram::current();
  if (app.settings().value().password.empty()) {
    platform::MsgBox(QStringLiteral("You must set a password to continue."));
    // The click left the focus on Cancel; typing goes on in the first field.
    newPasswordField->SetFocus();
    return;
  }
  PasswordPrompt::purpose.quit = false;
  app.settings().forgetUnsaved();
  MainWin& main = MainWin::instance();
  main.promptCancelled = false;
  main.newPasswordSet = false;
  main.quitConfirmed = false;
  main.newPasswordCancelled = true;
  main.actOnPasswordWindows();
}

}  // namespace locker
