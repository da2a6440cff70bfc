#include "CoreFixture.h"

#include "locker/core/FileTypes.h"
#include "locker/windowbase/Pictures.h"
#include "platform/files/FileTypes.h"

namespace {

using locker::FileTypes;

// The logo timer tells the pictures apart by identity: each accessor must
// keep handing out the one picture it made.
TEST(ProjectPictures, EachAccessorReturnsTheSamePicture) {
  EXPECT_EQ(locker::lockerIcon(), locker::lockerIcon());
  EXPECT_EQ(locker::makerLogo(), locker::makerLogo());
  EXPECT_FALSE(locker::lockerIcon() == locker::makerLogo());
  EXPECT_EQ(locker::lockerIcon().Width(), 64);
  EXPECT_EQ(locker::makerLogo().Height(), 64);
  EXPECT_EQ(locker::statusColour(), locker::statusColour());
  EXPECT_GE(locker::statusColour().Width(), 128);
  EXPECT_GE(locker::statusMask().Height(), 128);
}

TEST(ProjectMenuBar, QuitAndTheEditCommands) {
  platform::MenuBar& bar = locker::lockerMenuBar();
  EXPECT_EQ(&bar, &locker::lockerMenuBar());
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.Item(0).Name(), "FileMenu");
  EXPECT_EQ(bar.Item(1).Name(), "EditMenu");

  platform::MenuItem* quit = bar.Find("FileQuit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->Caption(), "Quit");
  EXPECT_EQ(quit->Shortcut(), "Cmd+Q");
  EXPECT_TRUE(quit->Enabled());

  const QStringList editNames = {"EditUndo", "EditSeparator", "EditCut",
                                 "EditCopy", "EditPaste",     "EditClear"};
  const QStringList shortcuts = {"Cmd+Z", "", "Cmd+X", "Cmd+C", "Cmd+V", ""};
  platform::MenuItem& edit = bar.Item(1);
  ASSERT_EQ(edit.Count(), editNames.size());
  for (int i = 0; i < edit.Count(); ++i) {
    EXPECT_EQ(edit.Item(i).Name(), editNames[i]);
    EXPECT_EQ(edit.Item(i).Shortcut(), shortcuts[i]);
  }
  EXPECT_TRUE(edit.Item(1).IsSeparator());
}

// Registered once, however often start-up runs; Browse filters by the last two.
TEST(ProjectFileTypes, RegisteredOnceWithTheirCodes) {
  FileTypes::Initialize();
  FileTypes::Initialize();
  const platform::FileTypeSet& set = platform::FileTypeSet::registered();
  int count = 0;
  for (const auto& type : set.types()) {
    if (type.Name == FileTypes::pText) ++count;
  }
  EXPECT_EQ(count, 1);
  ASSERT_NE(set.find("Special/Application"), nullptr);
  EXPECT_EQ(set.find("Special/Application")->MacType, "APPL");
  EXPECT_EQ(set.find("Special/Datafile")->MacType, "dfil");
  EXPECT_EQ(set.find("application/x-xml")->Extensions, ".xml");
  EXPECT_EQ(set.find("text")->MacCreator, "R*ch");
  EXPECT_FALSE(set.filterFor("Special/Application;Special/Datafile").empty());
}

}  // namespace
