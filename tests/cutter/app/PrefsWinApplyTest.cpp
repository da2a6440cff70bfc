// Apply and Cancel: what reaches App, the preferences file and the main window.
#include "PrefsWinFixture.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/testing/UserClick.h"

#include <QDir>

namespace cutter::test {

using platform::testing::clickLikeUser;
namespace {

TEST_F(PrefsWinTest, ApplyWritesTheChoicesAsLinesFiveToTwelve) {
  const QString folder = QDir::tempPath() + "/chosen";
  QDir().mkpath(folder);
  dialogs.answerPath(folder);
  PrefsWin& win = openWith(Stored{});

  win.CustomPrefixButton->SetValue(true);
  win.PrefixField->SetText("Take");
  win.SelectFolderButton->SetValue(true);
  win.PartLengthMenu->SetListIndex(5);
  win.LengthField->SetText("45");
  win.MarkerSplitButton->SetValue(true);
  win.VersionCheckBox->SetValue(true);
  ASSERT_TRUE(win.PBApply->Enabled());
  clickLikeUser(*win.PBApply);

  EXPECT_EQ(storedSettings(), "Take\n" + folder.toStdString() + "/\n45\n2\n3\n0\n1\n1\n");
  EXPECT_EQ(app.settings().value().filePrefix, "Take");
  EXPECT_EQ(app.settings().value().folderName, folder.toStdString() + "/");
  EXPECT_EQ(app.settings().value().partLength, 45);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().splitMode), 1);
  EXPECT_TRUE(win.IsClosed());
}

TEST_F(PrefsWinTest, ApplyRightAfterChoosingCustomSecondsKeepsTheLength) {
  PrefsWin& win = openWith(Stored{"", "", "120"});
  win.PartLengthMenu->SetListIndex(5);
  clickLikeUser(*win.PBApply);
  EXPECT_EQ(storedSettings(), "\n\n120\n1\n1\n1\n0\n0\n");
}

TEST_F(PrefsWinTest, AStoredLengthStaysAsWrittenUntilTheFieldIsChanged) {
  const struct {
    const char* stored;
    const char* typed;  // nullptr: the field is left alone
    const char* shown;
    const char* line7;
  } cases[] = {
      {"2.5", nullptr, "2.5", "2.5"},
      {"1.0001", nullptr, "1.000", "1.0001"},  // as far as five characters go
      {"2.5", "3", "2.5", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + (c.typed ? c.typed : "-"));
    PrefsWin& win = openWith(Stored{"", "", c.stored});
    EXPECT_EQ(win.LengthField->Text(), c.shown);
    if (c.typed != nullptr) win.LengthField->SetText(c.typed);
    win.NoPrefixButton->SetValue(true);
    clickLikeUser(*win.PBApply);
    EXPECT_EQ(storedSettings(), std::string("\n\n") + c.line7 + "\n3\n1\n1\n0\n0\n");
  }
}

TEST_F(PrefsWinTest, NumbersOnlyStillStoresThePrefix) {
  PrefsWin& win = openWith(Stored{});
  win.CustomPrefixButton->SetValue(true);
  win.PrefixField->SetText("Take");
  win.NoPrefixButton->SetValue(true);
  clickLikeUser(*win.PBApply);
  EXPECT_EQ(storedSettings(), "Take\n\n60\n3\n1\n1\n0\n0\n");
}

TEST_F(PrefsWinTest, DefaultFolderStoresNoFolderName) {
  PrefsWin& win = openWith(Stored{"", "Old", "60", "1", "2"});
  win.CustomFolderField->SetText("Typed");
  win.FolderFromSourceButton->SetValue(true);
  clickLikeUser(*win.PBApply);
  EXPECT_EQ(storedSettings(), "\n\n60\n1\n1\n1\n0\n0\n");
  EXPECT_EQ(app.settings().value().folderName, "");
}

TEST_F(PrefsWinTest, ApplyKeepsTheCarriedLines) {
  writePrefs("first\nsecond\nthird\n/elsewhere\nTake\n\n60\n2\n1\n1\n0\n0\n");
  testApp().Open();
  PrefsWin& win = shown();
  win.MarkerSplitButton->SetValue(true);
  clickLikeUser(*win.PBApply);
  EXPECT_EQ(readPrefs(),
            "first\nsecond\nthird\n" + app.prefsFilePath() + "\nTake\n\n60\n2\n1\n1\n1\n0\n");
}

TEST_F(PrefsWinTest, CancelKeepsTheFileButNotTheTwoBoxes) {
  PrefsWin& win = openWith(Stored{"", "", "60", "1", "1", "1", "0", "0"});
  const std::string before = readPrefs();
  win.IncludeDateBox->SetValue(false);
  win.VersionCheckBox->SetValue(true);
  win.MarkerSplitButton->SetValue(true);
  win.CustomPrefixButton->SetValue(true);
  clickLikeUser(*win.PBCancel);

  EXPECT_TRUE(win.IsClosed());
  EXPECT_EQ(readPrefs(), before);
  EXPECT_EQ(int32_t(app.settings().value().includeDate), 0);
  EXPECT_TRUE(app.settings().value().versionCheck);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().splitMode), 0);
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().fileNaming), 1);
}

TEST_F(PrefsWinTest, ReopeningBringsTheTwoBoxesBackToTheFile) {
  PrefsWin& first = openWith(Stored{"", "", "60", "1", "1", "0", "0", "1"});
  first.IncludeDateBox->SetValue(true);
  first.VersionCheckBox->SetValue(false);
  clickLikeUser(*first.PBCancel);
  ASSERT_EQ(int32_t(app.settings().value().includeDate), 1);
  ASSERT_FALSE(app.settings().value().versionCheck);
  platform::testing::pumpEvents(0);

  // The boxes open in their design states (unticked, ticked), which the file
  // confirms: App must follow the file all the same.
  PrefsWin& again = shown();
  EXPECT_FALSE(again.IncludeDateBox->Value());
  EXPECT_EQ(int32_t(app.settings().value().includeDate), 0);
  EXPECT_TRUE(again.VersionCheckBox->Value());
  EXPECT_TRUE(app.settings().value().versionCheck);
}

TEST_F(PrefsWinTest, ApplyThatCannotReplaceTheFileKeepsTheWindowOpen) {
  PrefsWin& win = openWith(Stored{});
  const std::string before = readPrefs();
  win.MarkerSplitButton->SetValue(true);
  {
    const FileSizeLimit limit(8);
    clickLikeUser(*win.PBApply);
  }
  EXPECT_FALSE(win.IsClosed());
  EXPECT_EQ(readPrefs(), before);
  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_EQ(dialogs.requests().front().kind, platform::DialogKind::Message);
  EXPECT_TRUE(dialogs.texts().front().startsWith("Quillmark could not save its settings"));
  EXPECT_EQ(static_cast<int32_t>(app.settings().value().splitMode), 1)
      << "App goes on with what Apply copied";

  clickLikeUser(*win.PBApply);  // the folder is writable again
  EXPECT_TRUE(win.IsClosed());
  EXPECT_EQ(storedSettings(), "\n\n60\n1\n1\n1\n1\n0\n");
}

TEST_F(PrefsWinTest, ReopeningAfterAChosenFolderAsksNothing) {
  const QString folder = QDir::tempPath() + "/kept";
  QDir().mkpath(folder);
  dialogs.answerPath(folder);
  PrefsWin& first = openWith(Stored{});
  first.SelectFolderButton->SetValue(true);
  clickLikeUser(*first.PBApply);
  ASSERT_EQ(dialogs.requests().size(), 1u);
  platform::testing::pumpEvents(0);

  PrefsWin& again = shown();
  EXPECT_EQ(dialogs.requests().size(), 1u) << "no second folder dialog";
  EXPECT_TRUE(again.SelectFolderButton->Value());
  EXPECT_EQ(again.SelectFolderField->Text(), folder + "/");
  EXPECT_TRUE(again.SelectFolderField->Visible());
  EXPECT_FALSE(again.IncludeDateBox->Visible());
  EXPECT_FALSE(again.WarningText->Visible());
}

// ---- With the main window ----

TEST_F(PrefsWinTest, ClosingSetsTheMainWindowsPreviewCaption) {
  testApp().Open();
  MainWin& main = MainWin::instance();

  PrefsWin& cancelled = shown();
  cancelled.MarkerSplitButton->SetValue(true);
  main.PBView->SetCaption("Close");
  clickLikeUser(*cancelled.PBCancel);
  EXPECT_EQ(main.PBView->Caption(), "Preview");
  platform::testing::pumpEvents(0);

  PrefsWin& applied = shown();
  applied.MarkerSplitButton->SetValue(true);
  clickLikeUser(*applied.PBApply);
  EXPECT_EQ(main.PBView->Caption(), "Markers");
}

TEST_F(PrefsWinTest, ApplyRefreshesTheMainWindowsSummary) {
  testApp().Open();
  MainWin& main = MainWin::instance();
  PrefsWin& win = shown();
  win.PartLengthMenu->SetListIndex(3);
  clickLikeUser(*win.PBApply);
  EXPECT_EQ(main.TimeSetField->Text(), "Every 300 Seconds.");
  EXPECT_EQ(testApp().settings().value().partLength, 300);
}

TEST_F(PrefsWinTest, TheWindowKeepsItsPlaceOverTheMainWindow) {
  testApp().Open();
  MainWin& main = MainWin::instance();
  main.Show();
  PrefsWin& win = shown();
  win.Show();
  EXPECT_EQ(win.Left(), main.Left());
  EXPECT_EQ(win.Top(), main.Top() + 20);

  win.SetLeft(main.Left() + 150);
  win.SetTop(main.Top() + 170);
  EXPECT_TRUE(platform::testing::pumpUntil(
      [&] { return win.Left() == main.Left() && win.Top() == main.Top() + 20; }));
}

}  // namespace
}  // namespace cutter::test
