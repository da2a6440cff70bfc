#include "CoreFixture.h"

#include "platform/files/FolderItem.h"
#include "platform/system/LoginItems.h"

#include <QDir>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using lockertest::CoreTest;

class LoginItemsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    fs::remove(entry());
    // An existing file for saveSettings to replace.
    lockertest::storeRecord("");
    executable_ = QDir::homePath().toStdString() + "/bin dir/vorsel";
  }

  fs::path entry() const { return platform::LoginItems::autostartEntryPath("Vorsel"); }
  platform::FolderItem file() const { return platform::FolderItem(executable_); }

  std::string executable_;
};

TEST_F(LoginItemsTest, StartAtLoginWritesAndRemovesTheAutostartEntry) {
  app.settings().markUnsaved();
  app.addLoginItem(file());
  ASSERT_TRUE(fs::exists(entry()));
  const std::string text = lockertest::readBytes(entry());
  EXPECT_NE(text.find("Exec=\"" + executable_ + "\" --hidden"), std::string::npos) << text;
  EXPECT_TRUE(app.settings().value().startAtLogin);
  EXPECT_EQ(dialogs.texts(), QStringList{"vorsel will start up automatically at login!"});
  EXPECT_FALSE(app.settings().unsaved()) << "the change is saved";
  EXPECT_TRUE(locker::LockerSettings::parseRecord(*lockertest::storedRecord()).startAtLogin);

  app.settings().markUnsaved();
  app.removeLoginItem(file());
  EXPECT_FALSE(fs::exists(entry()));
  EXPECT_FALSE(app.settings().value().startAtLogin);
  EXPECT_EQ(dialogs.texts().last(), "vorsel has been removed from the login items!");
  EXPECT_FALSE(locker::LockerSettings::parseRecord(*lockertest::storedRecord()).startAtLogin);
}

// With no entry to remove, "start at login" keeps its value and the message follows it.
TEST_F(LoginItemsTest, RemovingWithoutAnEntryKeepsTheSetting) {
  app.settings().edit([&](locker::LockerSettings& s) { s.startAtLogin = true; });
  app.removeLoginItem(file());
  EXPECT_TRUE(app.settings().value().startAtLogin);
  EXPECT_EQ(dialogs.texts(), QStringList{"Login removal failed."});

  app.settings().edit([&](locker::LockerSettings& s) { s.startAtLogin = false; });
  app.removeLoginItem(file());
  EXPECT_EQ(dialogs.texts().last(), "vorsel has been removed from the login items!");
}

TEST_F(LoginItemsTest, AddingFailsWhenTheEntryCannotBeWritten) {
  app.settings().edit([&](locker::LockerSettings& s) { s.startAtLogin = true; });
  fs::create_directories(entry());  // a folder where the entry belongs
  app.addLoginItem(file());
  EXPECT_FALSE(app.settings().value().startAtLogin);
  EXPECT_EQ(dialogs.texts(), QStringList{"Login startup failed!"});
  fs::remove(entry());
}

// Loading the settings ticks the box; that must not touch the login items.
TEST_F(LoginItemsTest, NothingHappensWhileTheSettingsLoad) {
  app.settings().setLoading(true);
  app.settings().markUnsaved();
  app.addLoginItem(file());
  app.removeLoginItem(file());
  app.settings().setLoading(false);
  EXPECT_FALSE(fs::exists(entry()));
  EXPECT_TRUE(dialogs.texts().isEmpty());
  EXPECT_TRUE(app.settings().unsaved());
}

}  // namespace
