// The settings window's rules, one control change at a time, and what each
// leaves on the Apply button.
#include "PrefsWinFixture.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>

#include <functional>

namespace cutter::test {
namespace {

struct RuleCase {
  const char* name;
  std::function<void(PrefsWin&)> act;
  bool applyEnabled;
  std::function<void(PrefsWin&)> check;
};

class PrefsWinRules : public PrefsWinTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PrefsWinRules, LeaveApplyAsTheirOwnTestSays) {
  PrefsWin& win = openWith(Stored{});
  ASSERT_FALSE(win.PBOK->Enabled());
  GetParam().act(win);
  EXPECT_EQ(win.PBOK->Enabled(), GetParam().applyEnabled);
  if (GetParam().check) GetParam().check(win);
}

void chooseCustomPrefix(PrefsWin& win) { win.RadioButton2->SetValue(true); }
void chooseCustomFolder(PrefsWin& win) { win.RadioButton5->SetValue(true); }

INSTANTIATE_TEST_SUITE_P(
    Events, PrefsWinRules,
    ::testing::Values(
        RuleCase{"FixedRowSetsTheLength", [](PrefsWin& w) { w.UnitMenu->SetListIndex(4); }, true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "600");
                   EXPECT_TRUE(w.LengthField->ReadOnly());
                   EXPECT_EQ(w.TimeUnit, 600);
                 }},
        RuleCase{"CustomRowEmptiesTheFieldYetEnables",
                 [](PrefsWin& w) { w.UnitMenu->SetListIndex(5); }, true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "");
                   EXPECT_FALSE(w.LengthField->ReadOnly());
                   EXPECT_EQ(w.TimeUnit, 60) << "the last length stays";
                 }},
        RuleCase{"AllZeroLengthDisables",
                 [](PrefsWin& w) {
                   w.UnitMenu->SetListIndex(5);
                   w.LengthField->SetText("00000");
                 },
                 false, [](PrefsWin& w) { EXPECT_EQ(w.TimeUnit, 60); }},
        RuleCase{"LeadingZerosReadAsTheNumber",
                 [](PrefsWin& w) {
                   w.UnitMenu->SetListIndex(5);
                   w.LengthField->SetText("00010");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.TimeUnit, 10); }},
        RuleCase{"LengthTakesFiveCharacters",
                 [](PrefsWin& w) {
                   w.UnitMenu->SetListIndex(5);
                   w.LengthField->SetText("123456");
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "12345");
                   EXPECT_EQ(w.TimeUnit, 12345);
                 }},
        RuleCase{"CustomPrefixPutsTrack", chooseCustomPrefix, true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.PrefixField->Text(), "Track");
                   EXPECT_TRUE(w.PrefixField->Visible());
                   EXPECT_FALSE(w.PrefixField->ReadOnly());
                   EXPECT_EQ(w.FilePrefix, "Track");
                   EXPECT_EQ(w.FileMode, 2);
                 }},
        RuleCase{"CustomPrefixWithTheFolderNameMissing",
                 [](PrefsWin& w) {
                   chooseCustomFolder(w);
                   chooseCustomPrefix(w);
                 },
                 false, nullptr},
        RuleCase{"PrefixOfSpacesIsCleared",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.PrefixField->SetText("   ");
                 },
                 false,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.PrefixField->Text(), "");
                   EXPECT_EQ(w.FilePrefix, "Track");
                 }},
        RuleCase{"PrefixKeepsItsSpaces",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.PrefixField->SetText(" a ");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.FilePrefix, " a "); }},
        RuleCase{"NumbersOnlyHidesThePrefixButKeepsIt",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.RadioButton3->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.PrefixField->Visible());
                   EXPECT_EQ(w.PrefixField->Text(), "");
                   EXPECT_EQ(w.FileMode, 3);
                   EXPECT_EQ(w.FilePrefix, "Track");
                 }},
        RuleCase{"CustomFolderStartsEmpty", chooseCustomFolder, false,
                 [](PrefsWin& w) {
                   EXPECT_TRUE(w.CustomFolderField->Visible());
                   EXPECT_FALSE(w.CustomFolderField->ReadOnly());
                   EXPECT_TRUE(w.Datebox->Visible());
                   EXPECT_EQ(w.FolderMode, 2);
                 }},
        RuleCase{"FolderNameIsStored",
                 [](PrefsWin& w) {
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("Out");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.FolderPath, "Out"); }},
        RuleCase{"FolderNameWithThePrefixMissing",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.PrefixField->SetText("");
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("Out");
                 },
                 false, [](PrefsWin& w) { EXPECT_EQ(w.FolderPath, ""); }},
        RuleCase{"FolderNameOfSpacesIsCleared",
                 [](PrefsWin& w) {
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("  ");
                 },
                 false, [](PrefsWin& w) { EXPECT_EQ(w.CustomFolderField->Text(), ""); }},
        RuleCase{"DefaultFolderEmptiesTheCustomName",
                 [](PrefsWin& w) {
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("Out");
                   w.RadioButton4->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.CustomFolderField->Visible());
                   EXPECT_EQ(w.CustomFolderField->Text(), "");
                   EXPECT_EQ(w.FolderMode, 1);
                 }},
        RuleCase{
            "DateboxWritesAppAtOnce", [](PrefsWin& w) { w.Datebox->SetValue(false); }, true,
            [](PrefsWin&) { EXPECT_EQ(int32_t(testApp().settings().value().includeDate), 0); }},
        RuleCase{
            "DateboxWithTheFolderNameMissing",
            [](PrefsWin& w) {
              chooseCustomFolder(w);
              w.Datebox->SetValue(false);
            },
            false,
            [](PrefsWin&) { EXPECT_EQ(int32_t(testApp().settings().value().includeDate), 0); }},
        RuleCase{"MarkerSplitHidesTheLength", [](PrefsWin& w) { w.RadioButton8->SetValue(true); },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.UnitMenu->Visible());
                   EXPECT_FALSE(w.LengthField->Visible());
                   EXPECT_EQ(w.Splitmode, 1);
                 }},
        RuleCase{"TimeSplitShowsItAgain",
                 [](PrefsWin& w) {
                   w.RadioButton8->SetValue(true);
                   w.PBOK->SetEnabled(false);
                   w.RadioButton7->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_TRUE(w.UnitMenu->Visible());
                   EXPECT_EQ(w.Splitmode, 0);
                 }},
        RuleCase{"VersionBoxWritesAppAtOnce", [](PrefsWin& w) { w.CheckBox1->SetValue(true); },
                 true, [](PrefsWin&) { EXPECT_TRUE(testApp().settings().value().versionCheck); }}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsWinTest, LengthFieldRefusesCharactersOtherThanDigits) {
  PrefsWin& win = openWith(Stored{});
  EXPECT_TRUE(win.LengthField_KeyDown(Qt::Key_A, "a"));
  EXPECT_TRUE(win.LengthField_KeyDown(Qt::Key_Period, "."));
  EXPECT_FALSE(win.LengthField_KeyDown(Qt::Key_7, "7"));
  EXPECT_FALSE(win.LengthField_KeyDown(Qt::Key_Backspace, "\b"));
  EXPECT_FALSE(win.LengthField_KeyDown(Qt::Key_Left, ""));
}

TEST_F(PrefsWinTest, ChoosingAFolderShowsItsPathAndTheWarning) {
  const QString chosen = QDir::tempPath() + "/parts";
  QDir().mkpath(chosen);
  dialogs.answerPath(chosen);
  PrefsWin& win = openWith(Stored{});
  win.RadioButton6->SetValue(true);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::DialogRequest& request = dialogs.requests().front();
  EXPECT_EQ(request.kind, platform::DialogKind::SelectFolder);
  EXPECT_EQ(request.actionButtonCaption, "Select");
  EXPECT_EQ(request.initialDirectory,
            QString::fromStdString(platform::DesktopFolder().NativePath()));
  const QString path = chosen + "/";
  EXPECT_EQ(win.SelectFolderField->Text(), path);
  EXPECT_TRUE(win.SelectFolderField->Visible());
  EXPECT_EQ(win.FolderPath, path.toStdString());
  EXPECT_EQ(win.FolderMode, 3);
  EXPECT_FALSE(win.Datebox->Visible());
  EXPECT_FALSE(win.Datebox->Value());
  EXPECT_EQ(int32_t(app.settings().value().includeDate), 0);
  EXPECT_TRUE(win.WarningText->Visible());
  EXPECT_FALSE(win.CustomFolderField->Visible());
  EXPECT_TRUE(win.PBOK->Enabled());
}

TEST_F(PrefsWinTest, CancellingTheFolderDialogFallsBackToDefault) {
  dialogs.answerCancel();
  PrefsWin& win = openWith(Stored{});
  win.RadioButton6->SetValue(true);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_TRUE(win.RadioButton4->Value());
  EXPECT_EQ(win.FolderMode, 1);
  EXPECT_TRUE(win.Datebox->Visible());
  EXPECT_FALSE(win.WarningText->Visible());
  EXPECT_FALSE(win.SelectFolderField->Visible());
  EXPECT_TRUE(win.PBOK->Enabled());
}

}  // namespace
}  // namespace cutter::test
