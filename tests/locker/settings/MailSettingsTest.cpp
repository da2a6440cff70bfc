#include "SettingsFixture.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"

namespace {

using locker::App;
using settingstest::SettingsTest;

const QString kOfflineWarning =
    "Please make sure you are connected to the internet for this function to complete.";

class MailSettingsTest : public SettingsTest {};

// Typing goes into the settings at once; only "Set" stores it.
TEST_F(MailSettingsTest, FieldsFollowTheTypingAndSetSavesThem) {
  locker::MainWin& win = mainWin();
  win.PBSetLog->SetEnabled(false);
  app.prefchange = false;
  struct Case {
    platform::EditField* field;
    std::string App::*setting;
    const char* typed;
  };
  const Case cases[] = {
      {win.ToAddressfld, &App::logtoadd, "me@example.org, you@example.net"},
      {win.smtpFld, &App::logsmtpserver, "smtp.example.org"},
      {win.usernameFld, &App::loguser, "me"},
      {win.passwordFld, &App::logpass, "mail secret"},
  };
  for (const Case& c : cases) {
    c.field->SetText(QString::fromLatin1(c.typed));
    EXPECT_EQ(app.*c.setting, c.typed);
  }
  win.PortFld->SetText("2525");
  EXPECT_EQ(app.logport, 2525);
  EXPECT_TRUE(win.PBSetLog->Enabled());
  EXPECT_FALSE(app.prefchange);
  EXPECT_EQ(settingstest::storedRecord().logsmtpserver, "");

  win.PBSetLog->Push();
  EXPECT_FALSE(win.PBSetLog->Enabled());
  const locker::LockerPrefsRecord stored = settingstest::storedRecord();
  EXPECT_EQ(stored.logtoadd, "me@example.org, you@example.net");
  EXPECT_EQ(stored.logsmtpserver, "smtp.example.org");
  EXPECT_EQ(stored.loguser, "me");
  EXPECT_EQ(stored.logpass, "mail secret");
  EXPECT_EQ(stored.logport, 2525);
}

TEST_F(MailSettingsTest, ThePortTakesDigitsOnlyAndEmptyMeansZero) {
  locker::MainWin& win = mainWin();
  EXPECT_EQ(win.PortFld->Mask(), "#####");
  win.PortFld->SetText("587");
  EXPECT_EQ(app.logport, 587);
  win.PortFld->SetText("");
  EXPECT_EQ(app.logport, 0);
}

// A TAB or line break would shift the settings record or add a mail header:
// the field goes back to what the setting holds.
TEST_F(MailSettingsTest, ControlCharactersAreRefused) {
  locker::MainWin& win = mainWin();
  win.ToAddressfld->SetText("me@example.org");
  win.PBSetLog->SetEnabled(false);
  for (const char* typed :
       {"me@example.org\r\nBcc: spy@example.com", "me@example.org\tx", "a<del>b"}) {
    win.ToAddressfld->SetText(QString::fromLatin1(typed));
    EXPECT_EQ(app.logtoadd, "me@example.org") << typed;
    EXPECT_EQ(win.ToAddressfld->Text(), "me@example.org") << typed;
  }
  EXPECT_FALSE(win.PBSetLog->Enabled());
}

TEST_F(MailSettingsTest, AuthenticationEnablesTheLoginFieldsAndSaves) {
  locker::MainWin& win = mainWin();
  win.authenticateBox->SetValue(true);
  EXPECT_TRUE(app.logauth);
  EXPECT_TRUE(win.usernameFld->Enabled());
  EXPECT_TRUE(win.passwordFld->Enabled());
  EXPECT_TRUE(settingstest::storedRecord().logauth);

  win.usernameFld->SetText("me");
  win.authenticateBox->SetValue(false);
  EXPECT_FALSE(app.logauth);
  EXPECT_FALSE(win.usernameFld->Enabled());
  EXPECT_FALSE(win.passwordFld->Enabled());
  EXPECT_EQ(win.usernameFld->Text(), "me") << "the text stays";
  EXPECT_EQ(app.loguser, "me");
  EXPECT_FALSE(settingstest::storedRecord().logauth);
}

// A window filled while the settings are read shows a ticked box with its
// fields usable.
TEST_F(MailSettingsTest, TheLoginFieldsFollowTheBoxAlsoWhileReading) {
  locker::MainWin& win = mainWin();
  app.gettingprefs = true;
  win.authenticateBox->SetValue(true);
  app.gettingprefs = false;
  EXPECT_TRUE(win.usernameFld->Enabled());
  EXPECT_FALSE(app.logauth);
}

TEST_F(MailSettingsTest, NotifyBoxesSaveAtOnce) {
  locker::MainWin& win = mainWin();
  struct Case {
    platform::CheckBox* box;
    bool App::*setting;
    bool locker::LockerPrefsRecord::*stored;
  };
  const Case cases[] = {
      {win.sendlogbox, &App::logsend, &locker::LockerPrefsRecord::logsend},
      {win.locklogbox, &App::loglocks, &locker::LockerPrefsRecord::loglocks},
      {win.unlocklogbox, &App::logunlocks, &locker::LockerPrefsRecord::logunlocks},
      {win.quitlogbox, &App::logquit, &locker::LockerPrefsRecord::logquit},
  };
  for (const Case& c : cases) {
    c.box->SetValue(true);
    EXPECT_TRUE(app.*c.setting) << c.box->Caption().toStdString();
    EXPECT_TRUE(settingstest::storedRecord().*c.stored) << c.box->Caption().toStdString();
  }
  // The boxes do not touch one another.
  win.sendlogbox->SetValue(false);
  EXPECT_TRUE(win.locklogbox->Value());
  EXPECT_TRUE(win.locklogbox->Enabled());
  EXPECT_FALSE(settingstest::storedRecord().logsend);
  EXPECT_TRUE(settingstest::storedRecord().loglocks);
  EXPECT_TRUE(dialogs.texts().isEmpty()) << "online: no warning";
}

TEST_F(MailSettingsTest, NotifyWarnsWhenOfflineEitherWay) {
  locker::MainWin& win = mainWin();
  setNetwork(false);
  win.sendlogbox->SetValue(true);
  win.sendlogbox->SetValue(false);
  EXPECT_EQ(dialogs.texts(), (QStringList{kOfflineWarning, kOfflineWarning}));
  EXPECT_FALSE(settingstest::storedRecord().logsend);
}

// Showing the stored settings is no change of them: nothing is written
// back, "Set" stays off and no warning comes up, also while offline.
TEST_F(MailSettingsTest, ShowingTheSettingsChangesNothing) {
  setNetwork(false);
  app.dolog = true;
  app.logsend = true;
  app.logquit = true;
  app.logauth = true;
  app.logsmtpserver = "smtp.example.org";
  app.logport = 2525;
  app.loguser = "me";
  app.logpass = "mail secret";
  locker::MainWin& win = locker::MainWin::instance();
  EXPECT_TRUE(win.sendlogbox->Value());
  EXPECT_EQ(win.PortFld->Text(), "2525");
  EXPECT_EQ(win.passwordFld->Text(), "mail secret");
  EXPECT_TRUE(win.usernameFld->Enabled());
  EXPECT_TRUE(win.passwordFld->Enabled());
  EXPECT_EQ(app.logport, 2525);
  EXPECT_FALSE(win.PBSetLog->Enabled());
  EXPECT_FALSE(app.prefchange);
  EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(MailSettingsTest, NothingChangesWhileTheSettingsAreRead) {
  locker::MainWin& win = mainWin();
  win.PBSetLog->SetEnabled(false);
  setNetwork(false);
  app.prefchange = false;
  app.gettingprefs = true;
  win.smtpFld->SetText("smtp.example.org");
  win.PortFld->SetText("587");
  win.sendlogbox->SetValue(true);
  win.quitlogbox->SetValue(true);
  app.gettingprefs = false;
  EXPECT_EQ(app.logsmtpserver, "");
  EXPECT_EQ(app.logport, 0);
  EXPECT_FALSE(app.logsend);
  EXPECT_FALSE(app.logquit);
  EXPECT_FALSE(win.PBSetLog->Enabled());
  EXPECT_FALSE(app.prefchange);
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

}  // namespace
