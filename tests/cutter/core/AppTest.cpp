// The application object's own duties: temporary part movies, the menu bar,
// the file types and the last-resort error message.
#include "CoreTestApp.h"
#include "cutter/core/FileTypes.h"
#include "cutter/core/MenuBar1.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/core/Timer.h"
#include "platform/files/SpecialFolders.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cutter::test {
namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetApp();
    QDir(folderPath).removeRecursively();
    QDir().mkpath(folderPath);
  }
  void TearDown() override {
    resetApp();
    QDir(folderPath).removeRecursively();
  }

  void touch(const QString& name) {
    QFile file(folderPath + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QStringList names() const {
    return QDir(folderPath).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }
  platform::FolderItem folder() const { return platform::FolderItem(folderPath.toStdString()); }

  const QString folderPath = QDir::tempPath() + "/deltemp";
};

TEST_F(AppTest, DeltempRemovesOnlyTheSplitsOwnPartMovies) {
  for (const char* name : {"Temp Lecture_1", "Temp Lecture_2", "Temp Lecture_3", "Temp Lecture_4",
                           "Temp Other_1", "Temp Lecture_01", "Lecture_1", "Temp _1"}) {
    touch(name);
  }
  App::deltemp(folder(), "Lecture", 3);
  EXPECT_EQ(names(), (QStringList{"Lecture_1", "Temp Lecture_01", "Temp Lecture_4", "Temp Other_1",
                                  "Temp _1"}));

  App::deltemp(folder(), "", 2);
  EXPECT_FALSE(names().contains("Temp _1"));

  App::deltemp(folder(), "Other", 0);
  EXPECT_TRUE(names().contains("Temp Other_1"));
}

TEST_F(AppTest, DeltempNeverReachesOutsideTheFolder) {
  const QString outside = QDir::tempPath() + "/Temp x_1";
  QFile(outside).open(QIODevice::WriteOnly);
  // Both names hold a "/", so neither names an item of the folder.
  App::deltemp(folder(), "/../Temp x", 1);
  App::deltemp(folder(), "../Temp x", 1);
  EXPECT_TRUE(QFile::exists(outside));
  QFile::remove(outside);
}

TEST_F(AppTest, DeltempFollowsTheMainWindowsPrefixAndCount) {
  testApp().Open();
  MainWin& main = MainWin::instance();
  main.FilePrefix = "Lecture";
  main.FileCount = 2;
  touch("Temp Lecture_1");
  touch("Temp Lecture_2");
  touch("Temp Lecture_3");
  testApp().deltemp(folder());
  EXPECT_EQ(names(), QStringList{"Temp Lecture_3"});
}

TEST_F(AppTest, MenuBarHoldsTheNamedItemsWithTheirShortcuts) {
  MenuBar1& bar = MenuBar1::instance();
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.Item(0).Name(), "FileMenu");
  EXPECT_EQ(bar.Item(0).Caption(), "&File");
  EXPECT_EQ(bar.Item(1).Caption(), "&Edit");

  platform::MenuItem* quit = bar.Find("FileQuit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->Shortcut(), "Cmd+Q");
  EXPECT_EQ(quit->Role(), platform::MenuRole::Quit);

  const char* editItems[] = {"EditUndo",  "UntitledMenu0", "EditCut",  "EditCopy",
                             "EditPaste", "EditClear",     "AboutMenu"};
  ASSERT_EQ(bar.Item(1).Count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bar.Item(1).Item(i).Name(), editItems[i]);
  EXPECT_TRUE(bar.Find("UntitledMenu0")->IsSeparator());
  EXPECT_EQ(bar.Find("EditPaste")->Shortcut(), "Cmd+V");
  EXPECT_EQ(bar.Find("AboutMenu")->Caption(), "About Quillmark");
  EXPECT_EQ(bar.Find("AboutMenu")->Role(), platform::MenuRole::About);
}

TEST_F(AppTest, FileTypesAreFoundByName) {
  registerAudioFileTypes();
  const platform::FileTypeSet& types = FileTypes();
  ASSERT_EQ(types.types().size(), 9u);
  EXPECT_EQ(types.find("AUDIO/WAV")->MacType, ".WAV");
  EXPECT_EQ(types.find("audio/mp3")->MacType, "Mp3 ");
  EXPECT_TRUE(types.matches("audio/x-sd2", platform::FolderItem("/a/Take.SD2")));
  EXPECT_TRUE(types.matches("application/protools", platform::FolderItem("/a/b.wav")));
  EXPECT_FALSE(types.matches("audio/aiff;audio/wav", platform::FolderItem("/a/b.mp3")));
}

TEST_F(AppTest, AnUncaughtErrorShowsTheMessageAndEndsTheRun) {
  platform::testing::DialogResponderScope dialogs;
  platform::Timer failing;
  failing.SetPeriod(1);
  failing.Action = [] { throw std::runtime_error("boom"); };
  failing.SetMode(platform::Timer::kModeSingle);
  EXPECT_EQ(testApp().run(), 1);
  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(dialogs.texts().front(),
            "Sorry, an error has occured, please contact Talvenor Ltd if this problem persists.");
}

}  // namespace
}  // namespace cutter::test
