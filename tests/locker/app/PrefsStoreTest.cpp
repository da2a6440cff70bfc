#include "CoreFixture.h"

#include "locker/core/LockerSettings.h"
#include "locker/core/PrefsFile.h"
#include "platform/system/PasswordHash.h"
#include "platform/ui/Window.h"
#include "tests/support/Bounded.h"
#include "tests/support/ScratchFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using locker::LockerSettings;
using lockertest::CoreTest;
using lockertest::storedRecord;
using lockertest::storeRecord;

class PrefsStoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    buildStatusMenu();
  }

  // A stored record that starts the program hidden, so reading builds no window.
  void storeHiddenRecord(LockerSettings record = {}) {
    record.prefsPath = app.prefsFilePath();
    record.hideAtLaunch = 1;
    storeRecord(record.joinRecord());
  }

  // Every stored property set to a value unlike its start value.
  void setEveryStoredProperty() {
    app.settings().edit([&](locker::LockerSettings& s) {
      s.startAtLogin = true;
      s.protectLocker = true;
      s.hideAtLaunch = 1;
      s.lockList = "Terminal\tActivity Monitor\t";
      s.ignoreList = "Vorsel\t";
    });
    app.setPassword("Secret1");
    app.settings().edit([&](locker::LockerSettings& s) {
      s.carriedField8 = "8";
      s.carriedField9 = "9";
      s.lockAll = true;
      s.logOn = true;
      s.carriedFlag12 = true;
      s.mailOn = s.mailOnLock = s.mailOnUnlock = s.mailOnQuit = s.smtpLogin = true;
      s.smtpServer = "mail.example.org";
      s.mailRecipients = "me@example.org";
      s.smtpPort = 2525;
      s.smtpUser = "me";
      s.smtpPassword = "smtp secret";
    });
  }
};

TEST_F(PrefsStoreTest, EveryStoredPropertyComesBackFromTheFile) {
  storeHiddenRecord();
  setEveryStoredProperty();
  const std::string hash = app.settings().value().password;
  app.settings().markUnsaved();
  app.saveSettings();
  EXPECT_FALSE(app.settings().unsaved());

  const std::string written = *storedRecord();
  resetApp();
  app.settings().setLoading(true);
  app.readSettings();
  EXPECT_FALSE(app.settings().loading());
  EXPECT_EQ(app.settings().value().prefsPath, app.prefsFilePath());
  EXPECT_TRUE(app.settings().value().startAtLogin && app.settings().value().protectLocker &&
              app.settings().value().lockAll && app.settings().value().logOn &&
              app.settings().value().carriedFlag12);
  EXPECT_TRUE(app.settings().value().mailOn && app.settings().value().mailOnLock &&
              app.settings().value().mailOnUnlock && app.settings().value().mailOnQuit &&
              app.settings().value().smtpLogin);
  EXPECT_EQ(app.settings().value().hideAtLaunch, 1);
  EXPECT_EQ(app.settings().value().lockList, "Terminal\tActivity Monitor\t");
  EXPECT_EQ(app.settings().value().ignoreList, "Vorsel\t");
  EXPECT_EQ(app.settings().value().password, hash);
  EXPECT_EQ(app.settings().value().carriedField8, "8");
  EXPECT_EQ(app.settings().value().carriedField9, "9");
  EXPECT_EQ(app.settings().value().smtpServer, "mail.example.org");
  EXPECT_EQ(app.settings().value().mailRecipients, "me@example.org");
  EXPECT_EQ(app.settings().value().smtpPort, 2525);
  EXPECT_EQ(app.settings().value().smtpUser, "me");
  EXPECT_EQ(app.settings().value().smtpPassword, "smtp secret");

  // Written back unchanged, flags as "1" and "0" only.
  app.settings().markUnsaved();
  app.saveSettings();
  EXPECT_EQ(*storedRecord(), written);
  EXPECT_EQ(LockerSettings::parseRecord(written).joinRecord(), written);
}

// The password is never stored: field 7 holds a salted hash of the
// case-folded password, and the file is private and enciphered.
TEST_F(PrefsStoreTest, FileHoldsTheHashEncipheredAndPrivate) {
  storeHiddenRecord();
  app.setPassword("Hunter2");
  app.settings().edit([&](locker::LockerSettings& s) { s.smtpPassword = "mailpass"; });
  app.settings().markUnsaved();
  app.saveSettings();

  const std::string raw = lockertest::readBytes(app.prefsFilePath());
  const std::string record = *storedRecord();
  EXPECT_EQ(raw.size(), record.size());
  EXPECT_EQ(raw.find("<del>"), std::string::npos);
  EXPECT_EQ(raw.find("mailpass"), std::string::npos);

  const std::string field7 = LockerSettings::parseRecord(record).password;
  EXPECT_TRUE(platform::PasswordHash::looksLikeHash(field7)) << field7;
  EXPECT_EQ(record.find("Hunter2"), std::string::npos);
  EXPECT_EQ(record.find("hunter2"), std::string::npos);
  EXPECT_TRUE(platform::PasswordHash::verify(field7, "hunter2"));

  struct stat info {};
  ASSERT_EQ(::stat(app.prefsFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Replaced, never rewritten in place: a reader holding the old file keeps it
// whole, and nothing is left beside the file.
TEST_F(PrefsStoreTest, SaveReplacesTheFileAtomically) {
  storeHiddenRecord();
  const fs::path path = app.prefsFilePath();
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const std::string oldBytes = lockertest::readBytes(path);

  app.settings().edit([&](locker::LockerSettings& s) { s.smtpServer = "changed.example.org"; });
  app.settings().markUnsaved();
  app.saveSettings();

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_NE(lockertest::readBytes(path), oldBytes);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    if (entry.is_regular_file()) ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(PrefsStoreTest, SavesOnlyWhenChangedAndNeverCreatesTheFile) {
  storeHiddenRecord();
  const std::string before = lockertest::readBytes(app.prefsFilePath());
  app.settings().edit([&](locker::LockerSettings& s) { s.smtpServer = "unsaved.example.org"; });
  app.settings().forgetUnsaved();
  app.saveSettings();
  app.Close();
  EXPECT_EQ(lockertest::readBytes(app.prefsFilePath()), before);

  fs::remove(app.prefsFilePath());
  app.settings().markUnsaved();
  app.saveSettings();
  EXPECT_FALSE(fs::exists(app.prefsFilePath()));
  EXPECT_TRUE(app.settings().unsaved());

  storeHiddenRecord();
  app.Close();  // still changed: closing saves
  EXPECT_FALSE(app.settings().unsaved());
  EXPECT_EQ(LockerSettings::parseRecord(*storedRecord()).smtpServer, "unsaved.example.org");
}

// A value that would shift the record's fields is never written.
TEST_F(PrefsStoreTest, ATextHoldingTheSeparatorIsNotWritten) {
  storeHiddenRecord();
  const std::string before = lockertest::readBytes(app.prefsFilePath());
  app.settings().edit([&](locker::LockerSettings& s) { s.smtpUser = "me<del>0<del>1"; });
  app.settings().markUnsaved();
  EXPECT_THROW(app.saveSettings(), locker::FieldTextError);
  EXPECT_EQ(lockertest::readBytes(app.prefsFilePath()), before);
  EXPECT_TRUE(app.settings().unsaved());
}

// An older record holds the password itself: it still opens the locker, and
// its hash replaces it on disk at once.
TEST_F(PrefsStoreTest, AClearTextPasswordIsAcceptedOnceAndReplacedByItsHash) {
  LockerSettings old;
  old.password = "OldSecret";
  old.lockList = "Safari\t";
  storeHiddenRecord(old);

  app.settings().setLoading(true);
  app.readSettings();
  EXPECT_TRUE(platform::PasswordHash::looksLikeHash(app.settings().value().password));
  EXPECT_TRUE(app.passwordMatches("oldsecret"));
  EXPECT_TRUE(app.passwordMatches("OLDSECRET"));
  EXPECT_FALSE(app.passwordMatches("OldSecre"));

  const std::string record = *storedRecord();
  EXPECT_EQ(record.find("OldSecret"), std::string::npos);
  const LockerSettings stored = LockerSettings::parseRecord(record);
  EXPECT_EQ(stored.password, app.settings().value().password);
  EXPECT_EQ(stored.lockList, "Safari\t");
  EXPECT_FALSE(app.settings().unsaved());
}

// Any "Hide at launch" value but 0 keeps the window unbuilt and the menu set
// for a hidden window; --hidden does the same for one run.
TEST_F(PrefsStoreTest, HiddenAtLaunchBuildsNoWindow) {
  struct Case {
    int hideAtLaunch;
    bool startHidden;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{-1, false}, Case{0, true}}) {
    resetApp();
    buildStatusMenu();
    LockerSettings record;
    record.prefsPath = app.prefsFilePath();
    record.hideAtLaunch = c.hideAtLaunch;
    storeRecord(record.joinRecord());
    app.startHidden = c.startHidden;

    app.settings().setLoading(true);
    app.readSettings();
    EXPECT_EQ(app.settings().value().hideAtLaunch, c.hideAtLaunch);
    EXPECT_TRUE(app.statusMenu().showItem->enabled());
    EXPECT_FALSE(app.statusMenu().hideItem->enabled());
    EXPECT_TRUE(app.statusMenu().quitItem->enabled());
    EXPECT_TRUE(app.mainWindowHidden());
    EXPECT_TRUE(platform::Window::OpenWindows().empty()) << c.hideAtLaunch;
  }
}

TEST_F(PrefsStoreTest, NoFileReadsNothing) {
  app.settings().edit([&](locker::LockerSettings& s) { s.lockList = "Kept\t"; });
  app.settings().setLoading(true);
  app.readSettings();
  EXPECT_FALSE(app.settings().loading());
  EXPECT_EQ(app.settings().value().lockList, "Kept\t");
  EXPECT_FALSE(app.statusMenu().showItem->enabled());  // as built
  EXPECT_TRUE(app.statusMenu().hideItem->enabled());
  EXPECT_TRUE(platform::Window::OpenWindows().empty());
}

// The key is read from one place; another key reads the file as noise.
TEST_F(PrefsStoreTest, RecordIsEncipheredWithRc4UnderWux) {
  EXPECT_EQ(locker::prefsKey(), "Wux");
  storeHiddenRecord();
  const std::string raw = lockertest::readBytes(app.prefsFilePath());
  platform::Rc4 cipher;
  cipher.Init("Wux");
  EXPECT_EQ(cipher.Crypt(raw), *storedRecord());
  platform::Rc4 wrong;
  wrong.Init("Wuy");
  EXPECT_EQ(wrong.Crypt(raw).find("<del>"), std::string::npos);

  // The bytes any RC4 gives for this record under "Wux", so files written
  // before stay readable.
  locker::Crypto crypto = locker::prefsCipher();
  ASSERT_TRUE(locker::PrefsFile::write(app.prefsFilePath(), "/p<del>0<del>1", crypto));
  EXPECT_EQ(lockertest::readBytes(app.prefsFilePath()),
            std::string("\xa5\x0d\xe6\xaf\x4b\x29\x9d\x1c\xbb\xb3\x81\x84\x3f\xa9", 14));
}

// The record is read non-blocking, only from a regular file, and bounded: a
// FIFO or a device in its place reads as no record at once (a child that
// hangs is killed at the limit, failing the test).
TEST_F(PrefsStoreTest, AFifoDeviceOrHugeFileReadsAsNoRecord) {
  const std::string path = app.prefsFilePath();
  const std::vector<std::function<void()>> makers = {
      [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", path); },
      [&] { fs::create_symlink("/dev/urandom", path); },
      [&] {
        test_support::writeBytes(path, "x");
        fs::resize_file(path, locker::PrefsFile::kMaxFileBytes + 1);
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    fs::remove(path);
    makers[i]();
    EXPECT_TRUE(
        test_support::finishesWithin(std::chrono::seconds(5),
                                     [&] {
                                       locker::Crypto cipher = locker::prefsCipher();
                                       return !locker::PrefsFile::read(path, cipher).has_value();
                                     }))
        << "case " << i;
  }
  fs::remove(path);
}

}  // namespace
