#include "Fixture.h"

#include "locker/mainwindow/PasswordPrompt.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/StatusItem.h"
#include "tests/locker/support/ManualClock.h"
#include "tests/locker/support/PromptInput.h"

#include <QLineEdit>
#include <QTest>

#include <chrono>

namespace {

using locker::MainWin;
using locker::NewPasswordWindow;
using locker::PasswordPrompt;
using mainwintest::kPassword;
using mainwintest::MainWinTest;
using mainwintest::Script;

class PasswordWindowsTest : public MainWinTest {
 protected:
  // Opens the prompt for changing the password, as the Change Password button
  // does once a password exists.
  void showChangePrompt() {
    locker::PasswordPrompt::purpose.changePassword = true;
    PasswordPrompt::instance().ShowModalWithin(mainWin());
  }

  static void typeNew(const QString& password, const QString& confirmation) {
    NewPasswordWindow& window = NewPasswordWindow::instance();
    window.newPasswordField->SetText(password);
    window.confirmField->SetText(confirmation);
  }
};

// Enter comes on only for the password, judged once typing has paused, and
// goes off with the next key.
TEST_F(PasswordWindowsTest, EnterComesOnOnlyForThePasswordOnceTypingPauses) {
  lockertest::ManualClock clock(app.passwordTries());
  mainWin();
  PasswordPrompt::purpose.protectedTab = true;
  Script script;
  script.then("the prompt", promptShown, [&] {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    EXPECT_TRUE(prompt.passwordField->Password());
    EXPECT_TRUE(prompt.passwordField->Text().isEmpty());
    const struct {
      const char* typed;
      bool matches;
    } cases[] = {{"Secret", false}, {"SECRET1", true}, {"Secret12", false}, {"sECRET1", true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      prompt.passwordField->SetText(QString::fromLatin1(c.typed));
      prompt.enterStateTimer_Action();
      clock.advance(PasswordPrompt::kTypingPause - std::chrono::milliseconds(1));
      prompt.enterStateTimer_Action();
      EXPECT_FALSE(prompt.enterButton->Enabled()) << "not judged while typing goes on";
      clock.advance(std::chrono::milliseconds(1));
      prompt.enterStateTimer_Action();
      lockertest::awaitPasswordCheck();
      EXPECT_EQ(prompt.enterButton->Enabled(), c.matches);
      EXPECT_EQ(prompt.enterButton->Default(), c.matches);
    }
    QTest::keyClick(prompt.passwordField->findChild<QLineEdit*>(), Qt::Key_Backspace);
    EXPECT_FALSE(prompt.enterButton->Enabled()) << "a key typed turns Enter off at once";
    prompt.passwordField->SetText("Secret1");
    clock.advance(PasswordPrompt::kTypingPause);
    prompt.enterStateTimer_Action();
    lockertest::awaitPasswordCheck();
    ASSERT_TRUE(prompt.enterButton->Enabled());
    // Return presses the default button, Enter, once the text has been judged.
    QTest::keyClick(prompt.passwordField->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  ASSERT_TRUE(script.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << script.stuckAt();
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(PasswordPrompt::purpose.protectedTab);
  EXPECT_EQ(app.passwordTries().wrongInARow(), 0);
}

// Guessing in the prompt: from the sixth wrong text in a row each is judged
// only after a wait, which the prompt shows; Cancel works meanwhile, and the
// wait holds for the next prompt too.
TEST_F(PasswordWindowsTest, WrongPasswordsAfterTheFifthWaitWhileCancelStillWorks) {
  lockertest::ManualClock clock(app.passwordTries());
  // A clear-text password of an old record: checked without hashing.
  app.settings().edit([](locker::LockerSettings& s) { s.password = kPassword; });
  mainWin();
  auto typeAndPause = [&clock](const QString& typed) {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    prompt.passwordField->SetText(typed);
    clock.advance(PasswordPrompt::kTypingPause);
    prompt.enterStateTimer_Action();
    lockertest::awaitPasswordCheck();
  };
  PasswordPrompt::purpose.protectedTab = true;
  Script guessing;
  guessing.then("the prompt", promptShown, [&] {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    for (int i = 1; i <= 5; ++i) {
      EXPECT_TRUE(prompt.waitText->Text().isEmpty()) << "before wrong try " << i;
      typeAndPause(QStringLiteral("guess%1").arg(i));
      EXPECT_FALSE(prompt.enterButton->Enabled());
    }
    EXPECT_EQ(prompt.waitText->Text(), "Too many wrong passwords: try again in 1 second.");
    EXPECT_EQ(app.passwordTries().wrongInARow(), 5);
    typeAndPause("guess6");
    EXPECT_EQ(app.passwordTries().wrongInARow(), 5) << "not judged during the wait";
    platform::testing::clickLikeUser(*prompt.cancelButton);
  });
  ASSERT_TRUE(guessing.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << guessing.stuckAt();
  EXPECT_FALSE(promptShown()) << "Cancel works during the wait";

  PasswordPrompt::purpose.protectedTab = true;
  Script again;
  again.then("the prompt again", promptShown, [&] {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    typeAndPause(kPassword);
    EXPECT_FALSE(prompt.enterButton->Enabled()) << "the wait holds for every prompt";
    EXPECT_EQ(prompt.waitText->Text(), "Too many wrong passwords: try again in 1 second.");
    clock.advance(std::chrono::seconds(1));
    prompt.enterStateTimer_Action();
    lockertest::awaitPasswordCheck();
    EXPECT_TRUE(prompt.enterButton->Enabled());
    EXPECT_TRUE(prompt.waitText->Text().isEmpty());
    platform::testing::clickLikeUser(*prompt.enterButton);
  });
  ASSERT_TRUE(again.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << again.stuckAt();
  EXPECT_EQ(app.passwordTries().wrongInARow(), 0) << "the right password clears the count";
}

// The prompt checks on a worker thread: Cancel closes it during a check,
// the answer that comes afterwards acts on nothing, and a wrong text still
// counts as a try.
TEST_F(PasswordWindowsTest, CancelWorksWhileThePasswordIsChecked) {
  mainWin();
  PasswordPrompt::purpose.protectedTab = true;
  Script script;
  script.then("the prompt", promptShown, [&] {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    prompt.passwordField->SetText("not it");
    QTest::keyClick(prompt.passwordField->findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_TRUE(app.checkingPassword());
    platform::testing::clickLikeUser(*prompt.cancelButton);
  });
  ASSERT_TRUE(script.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << script.stuckAt();
  EXPECT_FALSE(promptShown()) << "closed during the check";
  lockertest::awaitPasswordCheck();
  EXPECT_EQ(app.passwordTries().wrongInARow(), 1);
}

TEST_F(PasswordWindowsTest, WithNoPasswordTheEmptyTextIsTheOneThatMatches) {
  mainWin();
  app.settings().edit([&](locker::LockerSettings& s) { s.password.clear(); });
  locker::PasswordPrompt::purpose.protectedTab = true;
  Script script;
  script.then("the prompt", promptShown, [] {
    PasswordPrompt& prompt = PasswordPrompt::instance();
    prompt.enterStateTimer_Action();
    EXPECT_TRUE(prompt.enterButton->Enabled()) << "at once: the empty text costs no try";
    platform::testing::clickLikeUser(*prompt.enterButton);
  });
  ASSERT_TRUE(script.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << script.stuckAt();
  EXPECT_FALSE(locker::PasswordPrompt::purpose.protectedTab);
}

// Enter with the right password for a change leads on to the new-password
// window; each showing starts with empty fields.
TEST_F(PasswordWindowsTest, ChangeGoesOnToTheNewPasswordWindow) {
  mainWin();
  Script script;
  script.then("the change prompt", promptShown, [] { enter("secret1"); })
      .then("the new-password window", changeWindowShown, [this] {
        EXPECT_FALSE(PasswordPrompt::exists()) << "the prompt closes first";
        EXPECT_TRUE(locker::PasswordPrompt::purpose.changePassword);
        NewPasswordWindow& window = NewPasswordWindow::instance();
        EXPECT_TRUE(window.newPasswordField->Text().isEmpty());
        EXPECT_TRUE(window.newPasswordField->Password());
        EXPECT_TRUE(window.confirmField->Password());
        EXPECT_FALSE(window.setButton->Enabled());
        platform::testing::clickLikeUser(*window.cancelButton);
      });
  ASSERT_TRUE(script.run([this] { showChangePrompt(); })) << script.stuckAt();
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
  EXPECT_FALSE(changeWindowShown());
  EXPECT_EQ(app.settings().value().password, mainwintest::storedPassword())
      << "Cancel keeps the old password";
  EXPECT_FALSE(app.settings().unsaved());

  Script again;
  again.then("the prompt again", promptShown, [] {
    EXPECT_TRUE(PasswordPrompt::instance().passwordField->Text().isEmpty());
    platform::testing::clickLikeUser(*PasswordPrompt::instance().cancelButton);
  });
  ASSERT_TRUE(again.run([this] { showChangePrompt(); })) << again.stuckAt();
}

TEST_F(PasswordWindowsTest, TheQuitPromptSaysSoAndCancelKeepsRunning) {
  mainWin();
  locker::PasswordPrompt::purpose.quit = true;
  Script script;
  script.then("the quit prompt", promptShown, [] {
    EXPECT_EQ(PasswordPrompt::instance().purposeText->Text(),
              "Please enter your password to quit Vorsel.");
    platform::testing::clickLikeUser(*PasswordPrompt::instance().cancelButton);
  });
  ASSERT_TRUE(script.run([] { PasswordPrompt::instance().ShowModalWithin(MainWin::instance()); }))
      << script.stuckAt();
  EXPECT_FALSE(locker::PasswordPrompt::purpose.quit);
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
  EXPECT_TRUE(MainWin::exists());
}

// Set compares the two fields when it is pressed; what cannot be stored in
// the preferences record is refused there.
TEST_F(PasswordWindowsTest, SetRefusesWhatItCannotStore) {
  struct Case {
    const char* what;
    QString password;
    QString confirmation;
    const char* message;
  };
  const char* const refused =
      "A password cannot hold tabs, line breaks, other control characters or \"<del>\".";
  const Case cases[] = {
      {"confirmation differs", "abc", "abd",
       "The two passwords do not match, please enter the same password twice."},
      {"record separator", "a<del>b", "a<del>b", refused},
      {"tab", "a\tb", "a\tb", refused},
      {"carriage return", "a\rb", "a\rb", refused},
      {"line feed", "a\nb", "a\nb", refused},
      {"delete", QStringLiteral("a\x7f"), QStringLiteral("a\x7f"), refused},
      {"escape", QStringLiteral("a\x1b"), QStringLiteral("a\x1b"), refused},
  };
  mainWin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::DialogResponderScope messages;
    locker::PasswordPrompt::purpose.changePassword = true;
    Script script;
    script.then("the new-password window", changeWindowShown, [&] {
      typeNew(c.password, c.confirmation);
      platform::testing::clickLikeUser(*NewPasswordWindow::instance().setButton);
      EXPECT_TRUE(changeWindowShown()) << "the window stays";
      platform::testing::clickLikeUser(*NewPasswordWindow::instance().cancelButton);
    });
    ASSERT_TRUE(script.run([] {
      NewPasswordWindow::instance().ShowModalWithin(MainWin::instance());
    })) << script.stuckAt();
    EXPECT_EQ(messages.texts(), QStringList{c.message});
    EXPECT_EQ(app.settings().value().password, mainwintest::storedPassword());
  }
}

TEST_F(PasswordWindowsTest, FieldsTakeEightCharactersAndViewUnmasksBoth) {
  mainWin();
  locker::PasswordPrompt::purpose.changePassword = true;
  Script script;
  script.then("the new-password window", changeWindowShown, [] {
    NewPasswordWindow& window = NewPasswordWindow::instance();
    typeNew("123456789", "12345678");
    EXPECT_EQ(window.newPasswordField->Text(), "12345678");
    EXPECT_TRUE(window.setButton->Enabled());
    window.confirmField->SetText("");
    EXPECT_FALSE(window.setButton->Enabled()) << "Set needs both fields";
    window.viewBox->SetValue(true);
    EXPECT_FALSE(window.newPasswordField->Password());
    EXPECT_FALSE(window.confirmField->Password());
    window.viewBox->SetValue(false);
    EXPECT_TRUE(window.newPasswordField->Password());
    EXPECT_TRUE(window.confirmField->Password());
    EXPECT_FALSE(window.cancelButton->Cancel()) << "Escape does not cancel";
    platform::testing::clickLikeUser(*window.cancelButton);
  });
  ASSERT_TRUE(script.run([] {
    NewPasswordWindow::instance().ShowModalWithin(MainWin::instance());
  })) << script.stuckAt();
}

// Set stores only the hash of the new password, compared without letter case
// from then on, and says so once the window has closed.
TEST_F(PasswordWindowsTest, SetStoresTheNewPassword) {
  mainWin();
  locker::PasswordPrompt::purpose.changePassword = true;
  bool closedBeforeMessage = false;
  dialogs.answerWith([&](const platform::DialogRequest&) {
    closedBeforeMessage = !changeWindowShown();
    return platform::DialogAnswer::Button(0);
  });
  Script script;
  script.then("the new-password window", changeWindowShown, [] {
    typeNew("NewOne", "newone");
    platform::testing::clickLikeUser(*NewPasswordWindow::instance().setButton);
  });
  ASSERT_TRUE(script.run([] {
    NewPasswordWindow::instance().ShowModalWithin(MainWin::instance());
  })) << script.stuckAt();
  EXPECT_EQ(dialogs.texts().filter("assword"), QStringList{"Password set!"});
  EXPECT_TRUE(closedBeforeMessage);
  EXPECT_EQ(app.settings().value().password.find("NewOne"), std::string::npos);
  EXPECT_TRUE(app.passwordMatches("NEWONE"));
  EXPECT_FALSE(app.passwordMatches(kPassword));
  EXPECT_FALSE(locker::PasswordPrompt::purpose.changePassword);
  EXPECT_FALSE(locker::PasswordPrompt::purpose.quit);
}

// The status menu cannot be used while either window is open.
TEST_F(PasswordWindowsTest, TheStatusItemIsDisabledWhileAWindowIsOpen) {
  app.statusMenu().icon = std::make_unique<platform::StatusItem>();
  mainWin();
  locker::PasswordPrompt::purpose.changePassword = true;
  Script script;
  script
      .then("the prompt", promptShown,
            [this] {
              EXPECT_FALSE(app.statusMenu().icon->enabled());
              enter(kPassword);
            })
      .then("the new-password window", changeWindowShown, [this] {
        EXPECT_FALSE(app.statusMenu().icon->enabled());
        platform::testing::clickLikeUser(*NewPasswordWindow::instance().cancelButton);
      });
  ASSERT_TRUE(script.run([this] { showChangePrompt(); })) << script.stuckAt();
  EXPECT_TRUE(app.statusMenu().icon->enabled());
  app.statusMenu().icon.reset();
}

}  // namespace
