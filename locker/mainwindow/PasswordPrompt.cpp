#include "locker/mainwindow/PasswordPrompt.h"

#include "locker/mainwindow/MainWin.h"
#include "locker/mainwindow/PasswordSheet.h"
#include "locker/windowbase/ControlFont.h"
#include "locker/windowbase/LockerProgram.h"
#include "locker/windowbase/PasswordWait.h"
#include "locker/windowbase/Pictures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"

#include <QApplication>
#include <QPointer>

#include <utility>

namespace locker {

using platform::Rect;

PasswordPrompt::Purpose PasswordPrompt::purpose;

PasswordPrompt::PasswordPrompt() : platform::Window(passwordSheetDesign()) {
  Layout();
  createControls();
}

PasswordPrompt::~PasswordPrompt() = default;

void PasswordPrompt::closeIfOpen() {
  if (exists()) instance().Close();
}

void PasswordPrompt::Layout() {
  Open = [this] { Open_Event(); };
  Closing = [this] { Close_Event(); };
  Activate = [this] { focusField(); };
  closeAsCancel(*this, [this] { cancelButton_Action(); });
}

void PasswordPrompt::createControls() {
  enterStateTimer.SetPeriod(10);
  enterStateTimer.SetMode(platform::Timer::kModeMultiple);
  enterStateTimer.Action = [this] { enterStateTimer_Action(); };

  passwordGroup = placeSystemControl<platform::GroupBox>(
      *this, "passwordGroup", Rect{20, 200, 340, 70}, QStringLiteral("Password"));

  purposeText = placeSystemControl<platform::StaticText>(
      *this, "purposeText", Rect{20, 20, 340, 30},
      QStringLiteral("Please enter your current password to make changes."));
  purposeText->SetAlignment(platform::TextAlign::Center);

  passwordField = placeSystemControl<platform::EditField>(*passwordGroup, "passwordField",
                                                          Rect{40, 234, 150, 22});
  passwordField->SetPassword(true);
  passwordField->SetHelpTag("Enter your current password here");
  passwordField->TextChange = [this] { passwordField_TextChange(); };
  passwordField->KeyDown = [this](int key, const QString&) { return passwordField_KeyDown(key); };

  cancelButton = placeSystemControl<platform::PushButton>(
      *passwordGroup, "cancelButton", Rect{280, 235, 69, 20}, QStringLiteral("Cancel"));
  cancelButton->SetHelpTag("Click to cancel and return");
  cancelButton->SetCancel(true);
  cancelButton->Action = [this] { cancelButton_Action(); };

  enterButton = placeSystemControl<platform::PushButton>(
      *passwordGroup, "enterButton", Rect{200, 235, 69, 20}, QStringLiteral("Enter"));
  enterButton->SetHelpTag("Click to enter your password");
  enterButton->SetEnabled(false);
  enterButton->SetDefault(true);
  enterButton->Action = [this] { enterButton_Action(); };

  logoCanvas = placeSystemControl<platform::Canvas>(*this, "logoCanvas", Rect{158, 90, 64, 64});
  logoCanvas->SetBackdrop(lockerIcon());
  logoCanvas->Open = [this] { logoCanvas_Open(); };

  waitText = placeSystemControl<platform::StaticText>(*this, "waitText", Rect{20, 166, 340, 20});
  waitText->SetAlignment(platform::TextAlign::Center);
}

void PasswordPrompt::Open_Event() {
  typedAt_ = LockerProgram::current().passwordTries().now();
  placeOverMainWin(*this);
  setStatusItemEnabled(false);
  enterStateTimer.SetMode(platform::Timer::kModeMultiple);
  passwordField->SetPassword(true);
  passwordField->SetFocus();
  purposeText->SetText(PasswordPrompt::purpose.quit
                           ? QStringLiteral("Please enter your password to quit Vorsel.")
                           : QStringLiteral("Please enter your current password to make changes."));
}

void PasswordPrompt::Close_Event() {
  enterStateTimer.SetMode(platform::Timer::kModeOff);
  setStatusItemEnabled(true);
}

void PasswordPrompt::logoCanvas_Open() {
  platform::Picture logo = logoCanvas->Backdrop();
  logo.SetTransparent(true);
  logoCanvas->Refresh();
}

void PasswordPrompt::enterStateTimer_Action() {
  PasswordTries& tries = LockerProgram::current().passwordTries();
  const bool paused = tries.now() - typedAt_ >= kTypingPause;
  if (!judged_ && (paused || passwordField->Text().isEmpty())) judgeTypedText();
  waitText->SetText(passwordWaitText(tries.waitLeft()));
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

void PasswordPrompt::passwordField_TextChange() {
  typedAt_ = LockerProgram::current().passwordTries().now();
  ++textVersion_;
  judged_ = false;
  matches_ = false;
  enterWhenMatched_ = false;
  showEnterState();
}

// Return judges the text at once, without waiting for typing to pause, and
// goes on as Enter when it matches, once the check has answered.
bool PasswordPrompt::passwordField_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (judged_) {
    if (matches_) enterButton->Push();
    return true;
  }
  enterWhenMatched_ = true;
  judgeTypedText();
  return true;
}

// The empty text costs no try: with a password stored it cannot match, and
// with none it is the password. Any other text is checked on a worker thread,
// so the prompt goes on answering (Cancel included) meanwhile.
void PasswordPrompt::judgeTypedText() {
  LockerProgram& app = LockerProgram::current();
  const std::string typed = passwordField->Text().toStdString();
  if (typed.empty()) {
    textJudged(app.settings().value().password.empty());
    return;
  }
  if (app.passwordTries().waitLeft() > std::chrono::milliseconds::zero()) return;
  app.checkPassword(typed, this, [this, text = textVersion_](bool matches) {
    // The text changed meanwhile: the answer was for another.
    if (text != textVersion_) return;
    if (matches) LockerProgram::current().passwordTries().recordRight();
    textJudged(matches);
  });
}

void PasswordPrompt::textJudged(bool matches) {
  judged_ = true;
  matches_ = matches;
  showEnterState();
  waitText->SetText(passwordWaitText(LockerProgram::current().passwordTries().waitLeft()));
  if (std::exchange(enterWhenMatched_, false) && matches_) enterButton->Push();
}

void PasswordPrompt::showEnterState() {
  enterButton->SetEnabled(matches_);
  enterButton->SetDefault(matches_);
}

// Whichever way the prompt was opened, typing goes into the password field.
void PasswordPrompt::focusField() {
  if (focusWidget() == nullptr || !focusWidget()->isEnabled()) passwordField->SetFocus();
}

void PasswordPrompt::showSendingLog() {
  enterStateTimer.SetMode(platform::Timer::kModeOff);
  purposeText->SetText(QStringLiteral("Sending the log by e-mail before quitting..."));
  passwordField->SetEnabled(false);
  enterButton->SetEnabled(false);
  cancelButton->SetEnabled(false);
}

void PasswordPrompt::enterButton_Action() {
  LockerProgram& app = LockerProgram::current();
  if (!matches_) return;
  QPointer<PasswordPrompt> self(this);
  if (PasswordPrompt::purpose.quit) {
    MainWin& main = MainWin::instance();
    main.newPasswordCancelled = false;
    main.promptCancelled = false;
    main.newPasswordSet = false;
    main.quitConfirmed = true;
    main.actOnPasswordWindows();
    // The quit waits for the closing mail: the prompt says so until the end.
    if (self && app.closingMailUnderWay()) {
      showSendingLog();
      return;
    }
    if (self) Close();
  }
  if (PasswordPrompt::purpose.changePassword) {
    PasswordPrompt::purpose.quit = false;
    app.showNewPasswordWindow();
    if (self) Close();
  }
  if (PasswordPrompt::purpose.protectedTab) {
    PasswordPrompt::purpose.protectedTab = false;
    MainWin::instance().unlockSelectedTab();
    if (self) Close();
  }
}

void PasswordPrompt::cancelButton_Action() {
  MainWin& main = MainWin::instance();
  main.promptCancelled = true;
  main.newPasswordCancelled = false;
  main.newPasswordSet = false;
  main.quitConfirmed = false;
  main.actOnPasswordWindows();
}

}  // namespace locker
