// The application object's own duties: temporary part movies, the menu bar,
// the file types and the last-resort error message.
#include "CoreTestApp.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/naming/FileTypes.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/TemporaryPartMovie.h"
#include "cutter/windowbase/CutterMenuBar.h"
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

  const QString folderPath = QDir::tempPath() + "/temporaryPartMovies";
};

TEST_F(AppTest, DeltempRemovesOnlyTheSplitsOwnPartMovies) {
  const auto temp = [](const char* prefix, int k) {
    return QString::fromStdString(TempMovieName(prefix, k));
  };
  for (const QString& name : {temp("Lecture", 1), temp("Lecture", 2), temp("Lecture", 3),
                              temp("Lecture", 4), temp("Other", 1), temp("", 1),
                              QStringLiteral("Lecture_1"), QStringLiteral("Temp Lecture_1")}) {
    touch(name);
  }
  for (int part = 1; part <= 3; ++part) removeTemporaryPartMovie(folder(), "Lecture", part);
  for (const QString& gone : {temp("Lecture", 1), temp("Lecture", 2), temp("Lecture", 3)})
    EXPECT_FALSE(names().contains(gone));
  for (const QString& kept : {temp("Lecture", 4), temp("Other", 1), temp("", 1),
                              QStringLiteral("Lecture_1"), QStringLiteral("Temp Lecture_1")})
    EXPECT_TRUE(names().contains(kept));

  // After each part a split removes that part's movie and nothing else.
  removeTemporaryPartMovie(folder(), "Lecture", 4);
  EXPECT_FALSE(names().contains(temp("Lecture", 4)));
  EXPECT_TRUE(names().contains(temp("Other", 1)));

  removeTemporaryPartMovie(folder(), "", 1);
  EXPECT_FALSE(names().contains(temp("", 1)));
  EXPECT_TRUE(names().contains(temp("Other", 1)));
}

TEST_F(AppTest, MenuBarHoldsTheNamedItemsWithTheirShortcuts) {
  CutterMenuBar& bar = CutterMenuBar::instance();
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.Item(0).Name(), "FileMenu");
  EXPECT_EQ(bar.Item(0).Caption(), "&File");
  EXPECT_EQ(bar.Item(1).Caption(), "&Edit");

  platform::MenuItem* quit = bar.Find("FileQuit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->Shortcut(), "Cmd+Q");
  EXPECT_EQ(quit->Role(), platform::MenuRole::Quit);

  const char* editItems[] = {"EditUndo",  "EditSeparator", "EditCut",  "EditCopy",
                             "EditPaste", "EditClear",     "AboutMenu"};
  ASSERT_EQ(bar.Item(1).Count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bar.Item(1).Item(i).Name(), editItems[i]);
  EXPECT_TRUE(bar.Find("EditSeparator")->IsSeparator());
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
