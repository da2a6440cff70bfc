#include "locker/core/FieldText.h"
#include "locker/core/LockerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using locker::LockerSettings;

std::string fields(const std::vector<std::string>& values) {
  std::string record;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) record += "<del>";
    record += values[i];
  }
  return record;
}

// 22 fields with `value` in field n (from 1) and the first-run values elsewhere.
std::string recordWith(int n, const std::string& value) {
  std::vector<std::string> values = {"/p", "0", "0", "0", "",  "", "", "",   "",  "0", "0",
                                     "1",  "0", "0", "0", "0", "", "", "25", "0", "",  ""};
  values[n - 1] = value;
  return fields(values);
}

TEST(LockerSettings, FirstRunRecordByteForByte) {
  EXPECT_EQ(LockerSettings::firstRun("/home/u/.config/Vorsel Prefs").joinRecord(),
            "/home/u/.config/Vorsel Prefs<del>0<del>0<del>0<del><del><del><del><del><del>0<del>0"
            "<del>1<del>0<del>0<del>0<del>0<del><del><del>25<del>0<del><del>");
}

TEST(LockerSettings, EveryFieldSurvivesARoundTrip) {
  LockerSettings written;
  written.prefsPath = "/home/u/.config/Vorsel Prefs";
  written.startAtLogin = true;
  written.protectLocker = true;
  written.hideAtLaunch = 1;
  written.lockList = "Terminal\tActivity Monitor\t";
  written.ignoreList = "Vorsel\t";
  written.password = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
  written.carriedField8 = "eight";
  written.carriedField9 = "nine";
  written.lockAll = true;
  written.logOn = true;
  written.carriedFlag12 = false;
  written.mailOn = true;
  written.mailOnLock = true;
  written.mailOnUnlock = true;
  written.mailOnQuit = true;
  written.smtpServer = "smtp.example.org";
  written.mailRecipients = "a@example.org, b@example.org";
  written.smtpPort = 587;
  written.smtpLogin = true;
  written.smtpUser = "ünïcode user";
  written.smtpPassword = "p@ss w0rd";

  const std::string text = written.joinRecord();
  const LockerSettings read = LockerSettings::parseRecord(text);
  EXPECT_EQ(read.joinRecord(), text);
  EXPECT_EQ(read.prefsPath, written.prefsPath);
  EXPECT_TRUE(read.startAtLogin && read.protectLocker && read.lockAll && read.logOn && read.mailOn);
  EXPECT_TRUE(read.mailOnLock && read.mailOnUnlock && read.mailOnQuit && read.smtpLogin);
  EXPECT_FALSE(read.carriedFlag12);
  EXPECT_EQ(read.hideAtLaunch, 1);
  EXPECT_EQ(read.lockList, written.lockList);
  EXPECT_EQ(read.ignoreList, written.ignoreList);
  EXPECT_EQ(read.password, written.password);
  EXPECT_EQ(read.carriedField8, "eight");
  EXPECT_EQ(read.carriedField9, "nine");
  EXPECT_EQ(read.smtpServer, written.smtpServer);
  EXPECT_EQ(read.mailRecipients, written.mailRecipients);
  EXPECT_EQ(read.smtpPort, 587);
  EXPECT_EQ(read.smtpUser, written.smtpUser);
  EXPECT_EQ(read.smtpPassword, written.smtpPassword);
}

// Each flag field is true only for the number 1.
TEST(LockerSettings, FlagsReadTrueOnlyForOne) {
  struct Case {
    std::string text;
    bool expected;
  };
  const std::vector<Case> cases = {{"1", true},    {"1.0", true},   {"0", false}, {"2", false},
                                   {"yes", false}, {"true", false}, {"", false},  {"-1", false}};
  const std::vector<std::pair<int, bool LockerSettings::*>> flagFields = {
      {2, &LockerSettings::startAtLogin},   {3, &LockerSettings::protectLocker},
      {10, &LockerSettings::lockAll},       {11, &LockerSettings::logOn},
      {12, &LockerSettings::carriedFlag12}, {13, &LockerSettings::mailOn},
      {14, &LockerSettings::mailOnLock},    {15, &LockerSettings::mailOnUnlock},
      {16, &LockerSettings::mailOnQuit},    {20, &LockerSettings::smtpLogin}};
  for (const Case& c : cases) {
    for (const auto& [n, flag] : flagFields) {
      const LockerSettings r = LockerSettings::parseRecord(recordWith(n, c.text));
      EXPECT_EQ(r.*flag, c.expected) << "field " << n << " holding \"" << c.text << "\"";
    }
  }
}

TEST(LockerSettings, NumbersAndThePortDefault) {
  struct Case {
    std::string text;
    int port;
    int hideAtLaunch;
  };
  for (const Case& c : std::vector<Case>{{"0", 25, 0},
                                         {"", 25, 0},
                                         {"587", 587, 587},
                                         {"2525 spare", 2525, 2525},
                                         {"word", 25, 0},
                                         {"65535", 65535, 65535},
                                         {"65536", 25, 65536},
                                         {"-587", 25, -587}}) {
    EXPECT_EQ(LockerSettings::parseRecord(recordWith(19, c.text)).smtpPort, c.port) << c.text;
    EXPECT_EQ(LockerSettings::parseRecord(recordWith(4, c.text)).hideAtLaunch, c.hideAtLaunch)
        << c.text;
  }
}

TEST(LockerSettings, ShortAndLongRecords) {
  const LockerSettings shortOne = LockerSettings::parseRecord("/p<del>1<del>1<del>1<del>Safari\t");
  EXPECT_EQ(shortOne.prefsPath, "/p");
  EXPECT_TRUE(shortOne.startAtLogin);
  EXPECT_TRUE(shortOne.protectLocker);
  EXPECT_EQ(shortOne.hideAtLaunch, 1);
  EXPECT_EQ(shortOne.lockList, "Safari\t");
  EXPECT_EQ(shortOne.ignoreList, "");
  EXPECT_EQ(shortOne.password, "");
  EXPECT_FALSE(shortOne.carriedFlag12);
  EXPECT_EQ(shortOne.smtpPort, 25);
  EXPECT_EQ(shortOne.smtpPassword, "");

  const std::string full = recordWith(22, "last");
  const LockerSettings longOne = LockerSettings::parseRecord(full + "<del>extra<del>more");
  EXPECT_EQ(longOne.smtpPassword, "last");
  EXPECT_EQ(longOne.joinRecord(), full);

  const LockerSettings empty = LockerSettings::parseRecord("");
  EXPECT_EQ(empty.password, "");
  EXPECT_EQ(empty.smtpPort, 25);
  EXPECT_EQ(empty.hideAtLaunch, 0);
}

// No stored text may shift the fields after it.
TEST(LockerSettings, RefusesToWriteATextHoldingTheSeparator) {
  LockerSettings record = LockerSettings::firstRun("/p");
  record.smtpPassword = "a<del>b";
  EXPECT_THROW(record.joinRecord(), locker::FieldTextError);
  record.smtpPassword = "a<DEL>b";  // the separator matches byte for byte
  EXPECT_NO_THROW(record.joinRecord());
}

TEST(FieldText, RefusesSeparatorsAndControlCharacters) {
  for (const std::string text :
       {"plain", "", "with space", "ünïcödé", "a<b>c", "del", "<DEL>", "émoji 🔒"}) {
    EXPECT_TRUE(locker::fieldTextAllowed(text)) << text;
  }
  for (const std::string& text :
       {std::string("a<del>b"), std::string("<del>"), std::string("tab\there"),
        std::string("cr\rhere"), std::string("lf\nhere"), std::string("nul\0here", 9),
        std::string("bell\a"), std::string("esc\x1b"), std::string("delete\x7f")}) {
    EXPECT_FALSE(locker::fieldTextAllowed(text)) << text;
  }
}

}  // namespace
