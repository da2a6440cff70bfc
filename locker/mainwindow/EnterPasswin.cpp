#include "locker/mainwindow/EnterPasswin.h"

#include "locker/app/App.h"
#include "locker/app/Pictures.h"
#include "locker/mainwindow/ControlFont.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <QApplication>
#include <QPointer>

namespace locker {

using platform::Rect;

EnterPasswin::Purpose EnterPasswin::purpose;

EnterPasswin::EnterPasswin() : platform::Window(passwordSheetDesign()) {
  Layout();
  CreateControls0();
}

EnterPasswin::~EnterPasswin() = default;

void EnterPasswin::closeIfOpen() {
  if (exists()) instance().Close();
}

void EnterPasswin::Layout() {
  Open = [this] { Open_Event(); };
  Closing = [this] { Close_Event(); };
  Activate = [this] { focusField(); };
  closeAsCancel(*this, [this] { PBCancel_Action(); });
}

void EnterPasswin::CreateControls0() {
  Timer1.SetPeriod(10);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  Timer1.Action = [this] { Timer1_Action(); };

  GroupBox4 = placeSystemControl<platform::GroupBox>(*this, "GroupBox4", Rect{20, 200, 340, 70},
                                                     QStringLiteral("Password"));

  StaticText1 = placeSystemControl<platform::StaticText>(
      *this, "StaticText1", Rect{20, 20, 340, 30},
      QStringLiteral("Please enter your current password to make changes."));
  StaticText1->SetAlignment(platform::TextAlign::Center);

  EditField2 =
      placeSystemControl<platform::EditField>(*GroupBox4, "EditField2", Rect{40, 234, 150, 22});
  EditField2->SetPassword(true);
  EditField2->SetHelpTag("Enter your current password here");

  PBCancel = placeSystemControl<platform::PushButton>(
      *GroupBox4, "PBCancel", Rect{280, 235, 69, 20}, QStringLiteral("Cancel"));
  PBCancel->SetHelpTag("Click to cancel and return");
  PBCancel->SetCancel(true);
  PBCancel->Action = [this] { PBCancel_Action(); };

  PBenter = placeSystemControl<platform::PushButton>(*GroupBox4, "PBenter", Rect{200, 235, 69, 20},
                                                     QStringLiteral("Enter"));
  PBenter->SetHelpTag("Click to enter your password");
  PBenter->SetEnabled(false);
  PBenter->SetDefault(true);
  PBenter->Action = [this] { PBenter_Action(); };

  Canvas1 = placeSystemControl<platform::Canvas>(*this, "Canvas1", Rect{158, 90, 64, 64});
  Canvas1->SetBackdrop(KebIcon64bw());
  Canvas1->Open = [this] { Canvas1_Open(); };
}

void EnterPasswin::Open_Event() {
  placeOverMainWin(*this);
  setStatusItemEnabled(false);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  EditField2->SetPassword(true);
  EditField2->SetFocus();
  StaticText1->SetText(EnterPasswin::purpose.quit
                           ? QStringLiteral("Please enter your password to quit Vorsel.")
                           : QStringLiteral("Please enter your current password to make changes."));
}

void EnterPasswin::Close_Event() {
  Timer1.SetMode(platform::Timer::kModeOff);
  setStatusItemEnabled(true);
}

void EnterPasswin::Canvas1_Open() {
  platform::Picture logo = Canvas1->Backdrop();
  logo.SetTransparent(true);
  Canvas1->Refresh();
}

// Enter is usable as soon as something is typed: the text is judged only when
// it is pressed, so the button's state tells nothing about the password. With
// no password set the empty text is the password.
void EnterPasswin::Timer1_Action() {
  const bool usable = !EditField2->Text().isEmpty() || App::instance().settings.password.empty();
  PBenter->SetEnabled(usable);
  PBenter->SetDefault(usable);
  // A message over the prompt keeps the keyboard until it is answered.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this)
    return;
  if (isActiveWindow()) {
    focusField();
  } else {
    // The prompt itself, not whichever window of ours last had the focus.
    raise();
    activateWindow();
  }
}

// Whichever way the prompt was opened, typing goes into the password field.
void EnterPasswin::focusField() {
  if (focusWidget() == nullptr || !focusWidget()->isEnabled()) EditField2->SetFocus();
}

void EnterPasswin::showSendingLog() {
  Timer1.SetMode(platform::Timer::kModeOff);
  StaticText1->SetText(QStringLiteral("Sending the log by e-mail before quitting..."));
  EditField2->SetEnabled(false);
  PBenter->SetEnabled(false);
  PBCancel->SetEnabled(false);
}

void EnterPasswin::PBenter_Action() {
  App& app = App::instance();
  if (!app.passwordMatches(EditField2->Text().toStdString())) {
    // Refused without a word, as before: the prompt stays for another try.
    EditField2->SelectAll();
    EditField2->SetFocus();
    return;
  }
  QPointer<EnterPasswin> self(this);
  if (EnterPasswin::purpose.quit) {
    MainWin& main = MainWin::instance();
    main.CancelChange = false;
    main.CancelEnter = false;
    main.makeChange = false;
    main.doquit = true;
    main.handlesheet();
    // The quit waits for the closing mail: the prompt says so until the end.
    if (self && app.closingMailUnderWay()) {
      showSendingLog();
      return;
    }
    if (self) Close();
  }
  if (EnterPasswin::purpose.changePassword) {
    EnterPasswin::purpose.quit = false;
    app.changepassword();
    if (self) Close();
  }
  if (EnterPasswin::purpose.protectedTab) {
    EnterPasswin::purpose.protectedTab = false;
    MainWin::instance().unlockSelectedTab();
    if (self) Close();
  }
}

void EnterPasswin::PBCancel_Action() {
  MainWin& main = MainWin::instance();
  main.CancelEnter = true;
  main.CancelChange = false;
  main.makeChange = false;
  main.doquit = false;
  main.handlesheet();
}

}  // namespace locker
