#include "SettingsFixture.h"
#include "locker/tabs/LogTab.h"
#include "platform/testing/UserClick.h"
#include "tests/locker/support/UserSteps.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/LayoutColors.h"
#include "platform/ui/PushButton.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

using locker::App;
using settingstest::SettingsTest;

const QString kOfflineWarning =
    "Please make sure you are connected to the internet for this function to complete.";

class MailSettingsTest : public SettingsTest {};

// Typing goes into the settings at once; only "Set" stores it.
TEST_F(MailSettingsTest, FieldsFollowTheTypingAndSetSavesThem) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  logTab.setMailButton->SetEnabled(false);
  app.settings().forgetUnsaved();
  struct Case {
    platform::EditField* field;
    std::string locker::LockerSettings::*setting;
    const char* typed;
  };
  const Case cases[] = {
      {logTab.recipientsField, &locker::LockerSettings::mailRecipients,
       "me@example.org, you@example.net"},
      {logTab.smtpServerField, &locker::LockerSettings::smtpServer, "smtp.example.org"},
      {logTab.smtpUserField, &locker::LockerSettings::smtpUser, "me"},
      {logTab.smtpPasswordField, &locker::LockerSettings::smtpPassword, "mail secret"},
  };
  for (const Case& c : cases) {
    c.field->SetText(QString::fromLatin1(c.typed));
    EXPECT_EQ(app.settings().value().*c.setting, c.typed);
  }
  logTab.portField->SetText("2525");
  EXPECT_EQ(app.settings().value().smtpPort, 2525);
  EXPECT_TRUE(logTab.setMailButton->Enabled());
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_EQ(lockertest::storedSettings().smtpServer, "");

  platform::testing::clickLikeUser(*logTab.setMailButton);
  EXPECT_FALSE(logTab.setMailButton->Enabled());
  const locker::LockerSettings stored = lockertest::storedSettings();
  EXPECT_EQ(stored.mailRecipients, "me@example.org, you@example.net");
  EXPECT_EQ(stored.smtpServer, "smtp.example.org");
  EXPECT_EQ(stored.smtpUser, "me");
  EXPECT_EQ(stored.smtpPassword, "mail secret");
  EXPECT_EQ(stored.smtpPort, 2525);
}

TEST_F(MailSettingsTest, ThePortTakesDigitsOnlyAndEmptyMeansZero) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  EXPECT_EQ(logTab.portField->Mask(), "#####");
  logTab.portField->SetText("587");
  EXPECT_EQ(app.settings().value().smtpPort, 587);
  logTab.portField->SetText("");
  EXPECT_EQ(app.settings().value().smtpPort, 0);
}

// The port edits as any text field: clicked into, End, two BackSpaces and a
// new number give that number, and that port is the one kept.
TEST_F(MailSettingsTest, ThePortIsEditedWithTheUsualKeys) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  auto* line = logTab.portField->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  logTab.portField->SetText("25");  // the port of a fresh record
  QTest::mouseClick(line, Qt::LeftButton);
  QTest::keyClick(line, Qt::Key_End);
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClicks(line, "2526");
  EXPECT_EQ(logTab.portField->Text(), "2526");
  EXPECT_EQ(app.settings().value().smtpPort, 2526);
  QTest::keyClicks(line, "x9");
  EXPECT_EQ(logTab.portField->Text(), "25269") << "digits only, five at most";
  QTest::keyClick(line, Qt::Key_9);
  EXPECT_EQ(app.settings().value().smtpPort, 25269);
}

// A TAB or line break would shift the settings record or add a mail header:
// the field goes back to what the setting holds.
TEST_F(MailSettingsTest, ControlCharactersAreRefused) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  logTab.recipientsField->SetText("me@example.org");
  logTab.setMailButton->SetEnabled(false);
  for (const char* typed :
       {"me@example.org\r\nBcc: spy@example.com", "me@example.org\tx", "a<del>b"}) {
    logTab.recipientsField->SetText(QString::fromLatin1(typed));
    EXPECT_EQ(app.settings().value().mailRecipients, "me@example.org") << typed;
    EXPECT_EQ(logTab.recipientsField->Text(), "me@example.org") << typed;
  }
  EXPECT_FALSE(logTab.setMailButton->Enabled());
}

TEST_F(MailSettingsTest, AuthenticationEnablesTheLoginFieldsAndSaves) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  logTab.authenticateBox->SetValue(true);
  EXPECT_TRUE(app.settings().value().smtpLogin);
  EXPECT_TRUE(logTab.smtpUserField->Enabled());
  EXPECT_TRUE(logTab.smtpPasswordField->Enabled());
  EXPECT_TRUE(lockertest::storedSettings().smtpLogin);

  logTab.smtpUserField->SetText("me");
  logTab.authenticateBox->SetValue(false);
  EXPECT_FALSE(app.settings().value().smtpLogin);
  EXPECT_FALSE(logTab.smtpUserField->Enabled());
  EXPECT_FALSE(logTab.smtpPasswordField->Enabled());
  EXPECT_EQ(logTab.smtpUserField->Text(), "me") << "the text stays";
  EXPECT_EQ(app.settings().value().smtpUser, "me");
  EXPECT_FALSE(lockertest::storedSettings().smtpLogin);
}

// The ground a field shows inside its frame, as drawn ("#rrggbb").
std::string groundOf(QWidget& field) {
  const QImage drawn = field.grab().toImage();
  return drawn.pixelColor(drawn.width() - 6, drawn.height() / 2).name().toStdString();
}

// With the box off the login fields take no typing and look it, with the
// window's ground of every disabled field; ticked, they are white and take it.
TEST_F(MailSettingsTest, LoginFieldsLookAsUsableAsTheyAre) {
  locker::MainWin& win = mainWin();
  locker::LogTab& logTab = win.tab<locker::LogTab>();
  lockertest::openTabAsUser(win, locker::MainWin::kLogTab);
  ASSERT_FALSE(logTab.authenticateBox->Value());
  for (platform::EditField* field : {logTab.smtpUserField, logTab.smtpPasswordField}) {
    auto* line = field->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClicks(line, "typed");
    EXPECT_TRUE(field->Text().isEmpty()) << field->objectName().toStdString();
    EXPECT_EQ(groundOf(*line), platform::kLayoutWindowColor.name().toStdString())
        << field->objectName().toStdString();
  }
  platform::testing::clickLikeUser(*logTab.authenticateBox);
  ASSERT_TRUE(logTab.authenticateBox->Value());
  for (platform::EditField* field : {logTab.smtpUserField, logTab.smtpPasswordField}) {
    auto* line = field->findChild<QLineEdit*>();
    EXPECT_EQ(groundOf(*line), platform::kLayoutFieldColor.name().toStdString())
        << field->objectName().toStdString();
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClicks(line, "typed");
    EXPECT_EQ(field->Text(), "typed") << field->objectName().toStdString();
  }
}

// A window filled while the settings are read shows a ticked box with its
// fields usable.
TEST_F(MailSettingsTest, TheLoginFieldsFollowTheBoxAlsoWhileReading) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  app.settings().setLoading(true);
  logTab.authenticateBox->SetValue(true);
  app.settings().setLoading(false);
  EXPECT_TRUE(logTab.smtpUserField->Enabled());
  EXPECT_FALSE(app.settings().value().smtpLogin);
}

TEST_F(MailSettingsTest, NotifyBoxesSaveAtOnce) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  struct Case {
    platform::CheckBox* box;
    bool locker::LockerSettings::*setting;
  };
  const Case cases[] = {
      {logTab.mailOnBox, &locker::LockerSettings::mailOn},
      {logTab.mailOnLockBox, &locker::LockerSettings::mailOnLock},
      {logTab.mailOnUnlockBox, &locker::LockerSettings::mailOnUnlock},
      {logTab.mailOnQuitBox, &locker::LockerSettings::mailOnQuit},
  };
  for (const Case& c : cases) {
    c.box->SetValue(true);
    EXPECT_TRUE(app.settings().value().*c.setting) << c.box->Caption().toStdString();
    EXPECT_TRUE(lockertest::storedSettings().*c.setting) << c.box->Caption().toStdString();
  }
  // The boxes do not touch one another.
  logTab.mailOnBox->SetValue(false);
  EXPECT_TRUE(logTab.mailOnLockBox->Value());
  EXPECT_TRUE(logTab.mailOnLockBox->Enabled());
  EXPECT_FALSE(lockertest::storedSettings().mailOn);
  EXPECT_TRUE(lockertest::storedSettings().mailOnLock);
  EXPECT_TRUE(dialogs.texts().isEmpty()) << "online: no warning";
}

TEST_F(MailSettingsTest, NotifyWarnsWhenOfflineEitherWay) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  setNetwork(false);
  logTab.mailOnBox->SetValue(true);
  logTab.mailOnBox->SetValue(false);
  EXPECT_EQ(dialogs.texts(), (QStringList{kOfflineWarning, kOfflineWarning}));
  EXPECT_FALSE(lockertest::storedSettings().mailOn);
}

// Showing the stored settings is no change of them: nothing is written
// back, "Set" stays off and no warning comes up, also while offline.
TEST_F(MailSettingsTest, ShowingTheSettingsChangesNothing) {
  setNetwork(false);
  app.settings().edit([&](locker::LockerSettings& s) {
    s.logOn = true;
    s.mailOn = true;
    s.mailOnQuit = true;
    s.smtpLogin = true;
    s.smtpServer = "smtp.example.org";
    s.smtpPort = 2525;
    s.smtpUser = "me";
    s.smtpPassword = "mail secret";
  });
  locker::LogTab& logTab = locker::MainWin::instance().tab<locker::LogTab>();
  EXPECT_TRUE(logTab.mailOnBox->Value());
  EXPECT_EQ(logTab.portField->Text(), "2525");
  EXPECT_EQ(logTab.smtpPasswordField->Text(), "mail secret");
  EXPECT_TRUE(logTab.smtpUserField->Enabled());
  EXPECT_TRUE(logTab.smtpPasswordField->Enabled());
  EXPECT_EQ(app.settings().value().smtpPort, 2525);
  EXPECT_FALSE(logTab.setMailButton->Enabled());
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_TRUE(lockertest::textsBesideTrayNotice(dialogs).isEmpty());
}

TEST_F(MailSettingsTest, NothingChangesWhileTheSettingsAreRead) {
  locker::LogTab& logTab = mainWin().tab<locker::LogTab>();
  logTab.setMailButton->SetEnabled(false);
  setNetwork(false);
  app.settings().forgetUnsaved();
  app.settings().setLoading(true);
  logTab.smtpServerField->SetText("smtp.example.org");
  logTab.portField->SetText("587");
  logTab.mailOnBox->SetValue(true);
  logTab.mailOnQuitBox->SetValue(true);
  app.settings().setLoading(false);
  EXPECT_EQ(app.settings().value().smtpServer, "");
  EXPECT_EQ(app.settings().value().smtpPort, 0);
  EXPECT_FALSE(app.settings().value().mailOn);
  EXPECT_FALSE(app.settings().value().mailOnQuit);
  EXPECT_FALSE(logTab.setMailButton->Enabled());
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

}  // namespace
