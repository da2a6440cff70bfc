#include "platform/files/FileTypes.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

FileTypeSet cutterTypes() {
  FileTypeSet set;
  set.add({"text", "", "TEXT", "R*ch"});
  set.add({"audio/aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", ""});
  set.add({"audio/wav", ".wav;.bwf", ".WAV", ""});
  set.add({"audio/x-aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", "TVOD"});
  set.add({"Video/DV", ".dv;.dif", "dvc!", "TVOD"});
  return set;
}

TEST(FileTypesTest, TypesAreFoundByNameWithoutRegardToCase) {
  const FileTypeSet set = cutterTypes();
  ASSERT_NE(set.find("video/dv"), nullptr);
  EXPECT_EQ(set.find("VIDEO/DV")->Name, "Video/DV");
  EXPECT_EQ(set.find("audio/mp3"), nullptr);
  EXPECT_EQ(set.types()[1].Name, "audio/aiff");  // kept in the order added
  EXPECT_EQ(set.find("audio/aiff")->extensionList(),
            (std::vector<std::string>{"aiff", "aif", "aifc", "cdda"}));
}

TEST(FileTypesTest, ItemsMatchByExtensionIgnoringCase) {
  const FileTypeSet set = cutterTypes();
  const struct {
    const char* types;
    const char* file;
    bool matches;
  } cases[] = {
      {"audio/aiff;audio/wav", "/m/Lecture.aif", true},
      {"audio/aiff;audio/wav", "/m/LECTURE.WAV", true},
      {"audio/aiff;audio/wav", "/m/Lecture.mp3", false},
      {"audio/aiff;audio/wav", "/m/aif", false},
      {"audio/aiff;audio/wav", "/m/Lecture.aiff.txt", false},
      {"audio/wav", "/m/Lecture.aif", false},
      {"video/dv", "/m/clip.DV", true},
      {"text", "/m/notes.txt", false},
      {"unknown;audio/wav", "/m/x.bwf", true},
      {"", "/m/x.wav", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set.matches(c.types, FolderItem(c.file)), c.matches) << c.types << " " << c.file;
  }
}

TEST(FileTypesTest, DialogFilterListsEachTypeAfterAllTheirPatterns) {
  const FileTypeSet set = cutterTypes();
  EXPECT_EQ(set.filterFor("audio/wav"), "audio/wav (*.wav *.bwf)");
  EXPECT_EQ(set.filterFor("audio/aiff;audio/x-aiff;nothing"),
            "All readable files (*.aiff *.aif *.aifc *.cdda);;"
            "audio/aiff (*.aiff *.aif *.aifc *.cdda);;"
            "audio/x-aiff (*.aiff *.aif *.aifc *.cdda)");
  EXPECT_EQ(set.filterFor("text"), "text (*)");
  EXPECT_EQ(set.filterFor("nothing"), "");
}

}  // namespace
}  // namespace platform
