#include "cutter/markerdata/MarkerParts.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/naming/SourceNames.h"
#include "cutter/version/VersionCheck.h"
#include "platform/core/Date.h"

#include <gtest/gtest.h>

namespace cutter {
namespace {

TEST(SplitFolderName, FollowsModeDateAndNumber) {
  const platform::Date march5 = platform::Date::fromLocal(2008, 3, 5);
  const platform::Date november14 = platform::Date::fromLocal(2008, 11, 14);
  struct Case {
    int mode;
    const char* custom;
    bool withDate;
    const platform::Date* date;
    int number;
    const char* expected;
  } cases[] = {
      {1, "", true, &march5, 1, "Lecture_Split_5-3-2008_1"},
      {1, "", false, &march5, 1, "Lecture_Split_1"},
      {1, "", false, &march5, 10, "Lecture_Split_10"},
      {2, "Talks", true, &march5, 1, "Talks_5-3-2008_1"},
      {2, "Talks", true, &november14, 2, "Talks_14-11-2008_2"},
      {2, "", false, &march5, 1, "_1"},
      {2, "", true, &march5, 1, "_5-3-2008_1"},
      // A custom name never reaches into another folder.
      {2, "../up", false, &march5, 1, ".._up_1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitFolderName(c.mode, "Lecture", c.custom, c.withDate, *c.date, c.number),
              c.expected);
  }
}

TEST(PartFileName, NumbersFromOneWithALeadingZeroBelowTen) {
  EXPECT_EQ(PartFileName("Lecture", 1, ".AIFF"), "Lecture_01.AIFF");
  EXPECT_EQ(PartFileName("Lecture", 9, ".AIFF"), "Lecture_09.AIFF");
  EXPECT_EQ(PartFileName("Lecture", 10, ".AIFF"), "Lecture_10.AIFF");
  EXPECT_EQ(PartFileName("Lecture", 100, ".AIFF"), "Lecture_100.AIFF");
  EXPECT_EQ(PartFileName("", 2, ".WAV"), "_02.WAV");
  EXPECT_EQ(PartFileName("a/b", 1, ".WAV"), "a_b_01.WAV");
  EXPECT_EQ(PartFileName(std::string("a\0b", 3), 1, ".WAV"), "a_b_01.WAV");
}

TEST(TempMovieName, HasAShortLengthWhateverThePrefix) {
  const std::string name = TempMovieName("Lecture", 12);
  EXPECT_EQ(name.rfind("Temp ", 0), 0u);
  EXPECT_TRUE(name.ends_with("_12"));
  for (const std::string& prefix : {std::string(), std::string(300, 'x'), std::string("../x"),
                                    std::string("a/b"), std::string("caf\xe9")}) {
    const std::string temp = TempMovieName(prefix, 2147483647);
    EXPECT_EQ(temp.size(), name.size() - 2 + 10) << prefix;
    EXPECT_EQ(temp.find('/'), std::string::npos);
  }
  // Prefixes, and parts of one prefix, keep names of their own.
  EXPECT_NE(TempMovieName("Lecture", 1), TempMovieName("Other", 1));
  EXPECT_NE(TempMovieName("Lecture", 1), TempMovieName("Lecture", 11));
  EXPECT_NE(TempMovieName("", 1), TempMovieName(" ", 1));
}

TEST(ParsedName, TakesOffOnlyTheTypesOwnExtension) {
  struct Case {
    const char* name;
    const char* type;
    const char* expected;
  } cases[] = {
      {"Lecture.aif", "audio/aiff", "Lecture"},
      {"Take 3.AIFF", "audio/aiff", "Take 3"},
      {"mix.aifc", "audio/aiff", "mix.aifc"},
      {"voice.bwf", "audio/wav", "voice.bwf"},
      {"voice.WAV", "audio/wav", "voice"},
      {"Interview.sd2", "audio/x-sd2", "Interview"},
      {"track.mp3", "audio/mpeg3", "track"},
      {"my.song.flac", "", "my.song."},
      {"notes", "", "notes"},
      {"a.b", "", "a.b"},
      {"Lecture", "audio/aiff", "Lecture"},
      {"take1.cdda.aiff", "audio/aiff", "take1.cdda"},
  };
  for (const Case& c : cases) EXPECT_EQ(parsedNameFor(c.name, c.type), c.expected) << c.name;
}

TEST(VersionCheck, ComparesFirstLineAsText) {
  EXPECT_EQ(versionText(1, 2, 3), "123");
  EXPECT_EQ(versionText(2, 0, 10), "2010");
  EXPECT_EQ(firstLine("125\rrest"), "125");
  EXPECT_EQ(firstLine("125\nrest"), "125\nrest");
  EXPECT_EQ(firstLine(""), "");
  struct Case {
    const char* line;
    const char* running;
    bool newer;
  } cases[] = {
      {"125", "124", true},    {"124", "124", false}, {"1210", "129", false},
      {"13", "124", true},     {"12", "124", false},  {"1240", "124", true},
      {"125\nx", "124", true}, {"a", "A", false},     {"B", "a", true},
  };
  for (const Case& c : cases) EXPECT_EQ(namesNewerVersion(c.line, c.running), c.newer) << c.line;
}

TEST(VersionCheck, PlainHttpOnlyToLoopback) {
  EXPECT_TRUE(acceptableVersionURL(kVersionPageURL));
  EXPECT_TRUE(acceptableVersionURL("http://127.0.0.1:8080/version.txt"));
  EXPECT_FALSE(acceptableVersionURL("http://www.talvenor.example/quillmark/version.txt"));
  EXPECT_FALSE(acceptableVersionURL("http://localhost/version.txt"));
  EXPECT_FALSE(acceptableVersionURL("ftp://127.0.0.1/version.txt"));
  EXPECT_FALSE(acceptableVersionURL("file:///etc/passwd"));
  EXPECT_FALSE(acceptableVersionURL("not a url"));
  EXPECT_TRUE(needsNetwork(kVersionPageURL));
  EXPECT_FALSE(needsNetwork("http://127.0.0.1:8080/v"));
}

TEST(MarkerParts, ReadStartAndEndByPosition) {
  const std::string markers = "1\t0000.00\t0010.00\t2\t0015.50\t0020.00\t3\t0005.00\t\t";
  EXPECT_DOUBLE_EQ(markerPart(markers, 0).start, 0);
  EXPECT_DOUBLE_EQ(markerPart(markers, 0).length, 10);
  EXPECT_DOUBLE_EQ(markerPart(markers, 1).start, 15.5);
  EXPECT_DOUBLE_EQ(markerPart(markers, 1).length, 4.5);
  // An empty end field reads as 0.
  EXPECT_DOUBLE_EQ(markerPart(markers, 2).start, 5);
  EXPECT_DOUBLE_EQ(markerPart(markers, 2).length, -5);
  // Past the last marker every field is empty.
  EXPECT_DOUBLE_EQ(markerPart(markers, 5).start, 0);
  EXPECT_DOUBLE_EQ(markerPart(markers, 5).length, 0);
}

}  // namespace
}  // namespace cutter
