#include "locker/core/FieldText.h"
#include "locker/core/LockerPrefsRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using locker::LockerPrefsRecord;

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

TEST(LockerPrefsRecord, FirstRunRecordByteForByte) {
  EXPECT_EQ(LockerPrefsRecord::firstRun("/home/u/.config/Vorsel Prefs").join(),
            "/home/u/.config/Vorsel Prefs<del>0<del>0<del>0<del><del><del><del><del><del>0<del>0"
            "<del>1<del>0<del>0<del>0<del>0<del><del><del>25<del>0<del><del>");
}

TEST(LockerPrefsRecord, EveryFieldSurvivesARoundTrip) {
  LockerPrefsRecord written;
  written.prefpath = "/home/u/.config/Vorsel Prefs";
  written.logstart = true;
  written.amb = true;
  written.hideset = 1;
  written.blocklist = "Terminal\tActivity Monitor\t";
  written.ignorelist = "Vorsel\t";
  written.password = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
  written.prefcarry8 = "eight";
  written.prefcarry9 = "nine";
  written.lockall = true;
  written.dolog = true;
  written.prefcarry12 = false;
  written.logsend = true;
  written.loglocks = true;
  written.logunlocks = true;
  written.logquit = true;
  written.logsmtpserver = "smtp.example.org";
  written.logtoadd = "a@example.org, b@example.org";
  written.logport = 587;
  written.logauth = true;
  written.loguser = "ünïcode user";
  written.logpass = "p@ss w0rd";

  const std::string text = written.join();
  const LockerPrefsRecord read = LockerPrefsRecord::parse(text);
  EXPECT_EQ(read.join(), text);
  EXPECT_EQ(read.prefpath, written.prefpath);
  EXPECT_TRUE(read.logstart && read.amb && read.lockall && read.dolog && read.logsend);
  EXPECT_TRUE(read.loglocks && read.logunlocks && read.logquit && read.logauth);
  EXPECT_FALSE(read.prefcarry12);
  EXPECT_EQ(read.hideset, 1);
  EXPECT_EQ(read.blocklist, written.blocklist);
  EXPECT_EQ(read.ignorelist, written.ignorelist);
  EXPECT_EQ(read.password, written.password);
  EXPECT_EQ(read.prefcarry8, "eight");
  EXPECT_EQ(read.prefcarry9, "nine");
  EXPECT_EQ(read.logsmtpserver, written.logsmtpserver);
  EXPECT_EQ(read.logtoadd, written.logtoadd);
  EXPECT_EQ(read.logport, 587);
  EXPECT_EQ(read.loguser, written.loguser);
  EXPECT_EQ(read.logpass, written.logpass);
}

// Each flag field is true only for the number 1.
TEST(LockerPrefsRecord, FlagsReadTrueOnlyForOne) {
  struct Case {
    std::string text;
    bool expected;
  };
  const std::vector<Case> cases = {{"1", true},    {"1.0", true},   {"0", false}, {"2", false},
                                   {"yes", false}, {"true", false}, {"", false},  {"-1", false}};
  const std::vector<std::pair<int, bool LockerPrefsRecord::*>> flagFields = {
      {2, &LockerPrefsRecord::logstart},     {3, &LockerPrefsRecord::amb},
      {10, &LockerPrefsRecord::lockall},     {11, &LockerPrefsRecord::dolog},
      {12, &LockerPrefsRecord::prefcarry12}, {13, &LockerPrefsRecord::logsend},
      {14, &LockerPrefsRecord::loglocks},    {15, &LockerPrefsRecord::logunlocks},
      {16, &LockerPrefsRecord::logquit},     {20, &LockerPrefsRecord::logauth}};
  for (const Case& c : cases) {
    for (const auto& [n, flag] : flagFields) {
      const LockerPrefsRecord r = LockerPrefsRecord::parse(recordWith(n, c.text));
      EXPECT_EQ(r.*flag, c.expected) << "field " << n << " holding \"" << c.text << "\"";
    }
  }
}

TEST(LockerPrefsRecord, NumbersAndThePortDefault) {
  struct Case {
    std::string text;
    int port;
    int hideset;
  };
  for (const Case& c : std::vector<Case>{{"0", 25, 0},
                                         {"", 25, 0},
                                         {"587", 587, 587},
                                         {"2525 spare", 2525, 2525},
                                         {"word", 25, 0}}) {
    EXPECT_EQ(LockerPrefsRecord::parse(recordWith(19, c.text)).logport, c.port) << c.text;
    EXPECT_EQ(LockerPrefsRecord::parse(recordWith(4, c.text)).hideset, c.hideset) << c.text;
  }
}

TEST(LockerPrefsRecord, ShortAndLongRecords) {
  const LockerPrefsRecord shortOne = LockerPrefsRecord::parse("/p<del>1<del>1<del>1<del>Safari\t");
  EXPECT_EQ(shortOne.prefpath, "/p");
  EXPECT_TRUE(shortOne.logstart);
  EXPECT_TRUE(shortOne.amb);
  EXPECT_EQ(shortOne.hideset, 1);
  EXPECT_EQ(shortOne.blocklist, "Safari\t");
  EXPECT_EQ(shortOne.ignorelist, "");
  EXPECT_EQ(shortOne.password, "");
  EXPECT_FALSE(shortOne.prefcarry12);
  EXPECT_EQ(shortOne.logport, 25);
  EXPECT_EQ(shortOne.logpass, "");

  const std::string full = recordWith(22, "last");
  const LockerPrefsRecord longOne = LockerPrefsRecord::parse(full + "<del>extra<del>more");
  EXPECT_EQ(longOne.logpass, "last");
  EXPECT_EQ(longOne.join(), full);

  const LockerPrefsRecord empty = LockerPrefsRecord::parse("");
  EXPECT_EQ(empty.password, "");
  EXPECT_EQ(empty.logport, 25);
  EXPECT_EQ(empty.hideset, 0);
}

// No stored text may shift the fields after it.
TEST(LockerPrefsRecord, RefusesToWriteATextHoldingTheSeparator) {
  LockerPrefsRecord record = LockerPrefsRecord::firstRun("/p");
  record.logpass = "a<del>b";
  EXPECT_THROW(record.join(), locker::FieldTextError);
  record.logpass = "a<DEL>b";  // the separator matches byte for byte
  EXPECT_NO_THROW(record.join());
}

TEST(FieldText, RefusesSeparatorsAndControlCharacters) {
  for (const std::string text :
       {"plain", "", "with space", "ünïcödé", "a<b>c", "del", "<DEL>", "émoji 🔒"}) {
    EXPECT_TRUE(locker::fieldTextAllowed(text)) << text;
  }
  for (const std::string text :
       {std::string("a<del>b"), std::string("<del>"), std::string("tab\there"),
        std::string("cr\rhere"), std::string("lf\nhere"), std::string("nul\0here", 9),
        std::string("bell\a"), std::string("esc\x1b"), std::string("delete\x7f")}) {
    EXPECT_FALSE(locker::fieldTextAllowed(text)) << text;
  }
}

}  // namespace
