// The settings window's rules, one control change at a time, and what each
// leaves on the Apply button.
#include "PrefsWinFixture.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QTest>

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
  ASSERT_FALSE(win.PBApply->Enabled());
  GetParam().act(win);
  EXPECT_EQ(win.PBApply->Enabled(), GetParam().applyEnabled);
  if (GetParam().check) GetParam().check(win);
}

void chooseCustomPrefix(PrefsWin& win) { win.CustomPrefixButton->SetValue(true); }
void chooseCustomFolder(PrefsWin& win) { win.CustomFolderButton->SetValue(true); }

INSTANTIATE_TEST_SUITE_P(
    Events, PrefsWinRules,
    ::testing::Values(
        RuleCase{"FixedRowSetsTheLength", [](PrefsWin& w) { w.PartLengthMenu->SetListIndex(4); },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "600");
                   EXPECT_TRUE(w.LengthField->ReadOnly());
                   EXPECT_EQ(w.pendingPartLength, 600);
                 }},
        RuleCase{"CustomRowEmptiesTheFieldYetEnables",
                 [](PrefsWin& w) { w.PartLengthMenu->SetListIndex(5); }, true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "");
                   EXPECT_FALSE(w.LengthField->ReadOnly());
                   EXPECT_EQ(w.pendingPartLength, 60) << "the last length stays";
                 }},
        RuleCase{"AllZeroLengthDisables",
                 [](PrefsWin& w) {
                   w.PartLengthMenu->SetListIndex(5);
                   w.LengthField->SetText("00000");
                 },
                 false, [](PrefsWin& w) { EXPECT_EQ(w.pendingPartLength, 60); }},
        RuleCase{"LeadingZerosReadAsTheNumber",
                 [](PrefsWin& w) {
                   w.PartLengthMenu->SetListIndex(5);
                   w.LengthField->SetText("00010");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.pendingPartLength, 10); }},
        RuleCase{"LengthTakesFiveCharacters",
                 [](PrefsWin& w) {
                   w.PartLengthMenu->SetListIndex(5);
                   w.LengthField->SetText("123456");
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.LengthField->Text(), "12345");
                   EXPECT_EQ(w.pendingPartLength, 12345);
                 }},
        RuleCase{"CustomPrefixPutsTrack", chooseCustomPrefix, true,
                 [](PrefsWin& w) {
                   EXPECT_EQ(w.PrefixField->Text(), "Track");
                   EXPECT_TRUE(w.PrefixField->Visible());
                   EXPECT_FALSE(w.PrefixField->ReadOnly());
                   EXPECT_EQ(w.pendingPrefix, "Track");
                   EXPECT_EQ(w.pendingFileMode, 2);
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
                   EXPECT_EQ(w.pendingPrefix, "Track");
                 }},
        RuleCase{"PrefixKeepsItsSpaces",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.PrefixField->SetText(" a ");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.pendingPrefix, " a "); }},
        RuleCase{"NumbersOnlyHidesThePrefixButKeepsIt",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.NoPrefixButton->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.PrefixField->Visible());
                   EXPECT_EQ(w.PrefixField->Text(), "");
                   EXPECT_EQ(w.pendingFileMode, 3);
                   EXPECT_EQ(w.pendingPrefix, "Track");
                 }},
        RuleCase{"CustomFolderStartsEmpty", chooseCustomFolder, false,
                 [](PrefsWin& w) {
                   EXPECT_TRUE(w.CustomFolderField->Visible());
                   EXPECT_FALSE(w.CustomFolderField->ReadOnly());
                   EXPECT_TRUE(w.IncludeDateBox->Visible());
                   EXPECT_EQ(w.pendingFolderMode, 2);
                 }},
        RuleCase{"FolderNameIsStored",
                 [](PrefsWin& w) {
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("Out");
                 },
                 true, [](PrefsWin& w) { EXPECT_EQ(w.pendingFolder, "Out"); }},
        RuleCase{"FolderNameWithThePrefixMissing",
                 [](PrefsWin& w) {
                   chooseCustomPrefix(w);
                   w.PrefixField->SetText("");
                   chooseCustomFolder(w);
                   w.CustomFolderField->SetText("Out");
                 },
                 false, [](PrefsWin& w) { EXPECT_EQ(w.pendingFolder, ""); }},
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
                   w.FolderFromSourceButton->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.CustomFolderField->Visible());
                   EXPECT_EQ(w.CustomFolderField->Text(), "");
                   EXPECT_EQ(w.pendingFolderMode, 1);
                 }},
        RuleCase{
            "DateboxWritesAppAtOnce", [](PrefsWin& w) { w.IncludeDateBox->SetValue(false); }, true,
            [](PrefsWin&) { EXPECT_EQ(int32_t(testApp().settings().value().includeDate), 0); }},
        RuleCase{
            "DateboxWithTheFolderNameMissing",
            [](PrefsWin& w) {
              chooseCustomFolder(w);
              w.IncludeDateBox->SetValue(false);
            },
            false,
            [](PrefsWin&) { EXPECT_EQ(int32_t(testApp().settings().value().includeDate), 0); }},
        RuleCase{"MarkerSplitHidesTheLength",
                 [](PrefsWin& w) { w.MarkerSplitButton->SetValue(true); }, true,
                 [](PrefsWin& w) {
                   EXPECT_FALSE(w.PartLengthMenu->Visible());
                   EXPECT_FALSE(w.LengthField->Visible());
                   EXPECT_EQ(w.pendingSplitMode, 1);
                 }},
        RuleCase{"TimeSplitShowsItAgain",
                 [](PrefsWin& w) {
                   w.MarkerSplitButton->SetValue(true);
                   w.PBApply->SetEnabled(false);
                   w.TimeSplitButton->SetValue(true);
                 },
                 true,
                 [](PrefsWin& w) {
                   EXPECT_TRUE(w.PartLengthMenu->Visible());
                   EXPECT_EQ(w.pendingSplitMode, 0);
                 }},
        RuleCase{"VersionBoxWritesAppAtOnce",
                 [](PrefsWin& w) { w.VersionCheckBox->SetValue(true); }, true,
                 [](PrefsWin&) { EXPECT_TRUE(testApp().settings().value().versionCheck); }}),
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
  win.SelectFolderButton->SetValue(true);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  const platform::DialogRequest& request = dialogs.requests().front();
  EXPECT_EQ(request.kind, platform::DialogKind::SelectFolder);
  EXPECT_EQ(request.actionButtonCaption, "Select");
  EXPECT_EQ(request.initialDirectory,
            QString::fromStdString(platform::DesktopFolder().NativePath()));
  const QString path = chosen + "/";
  EXPECT_EQ(win.SelectFolderField->Text(), path);
  EXPECT_TRUE(win.SelectFolderField->Visible());
  EXPECT_EQ(win.pendingFolder, path.toStdString());
  EXPECT_EQ(win.pendingFolderMode, 3);
  EXPECT_FALSE(win.IncludeDateBox->Visible());
  EXPECT_FALSE(win.IncludeDateBox->Value());
  EXPECT_EQ(int32_t(app.settings().value().includeDate), 0);
  EXPECT_TRUE(win.WarningText->Visible());
  EXPECT_FALSE(win.CustomFolderField->Visible());
  EXPECT_TRUE(win.PBApply->Enabled());
}

TEST_F(PrefsWinTest, CancellingTheFolderDialogFallsBackToDefault) {
  dialogs.answerCancel();
  PrefsWin& win = openWith(Stored{});
  win.SelectFolderButton->SetValue(true);

  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_TRUE(win.FolderFromSourceButton->Value());
  EXPECT_EQ(win.pendingFolderMode, 1);
  EXPECT_TRUE(win.IncludeDateBox->Visible());
  EXPECT_FALSE(win.WarningText->Visible());
  EXPECT_FALSE(win.SelectFolderField->Visible());
  EXPECT_TRUE(win.PBApply->Enabled());
}

// Choosing "Custom" with the arrow keys sends the focus where a click does.
TEST_F(PrefsWinTest, ArrowKeysChooseCustomAndTheFocusGoesToItsField) {
  struct Case {
    const char* name;
    Stored stored;
    platform::RadioButton* PrefsWin::*from;
    platform::RadioButton* PrefsWin::*chosen;
    platform::EditField* PrefsWin::*focused;
  };
  Stored folderNameMissing;
  folderNameMissing.folderMode = "2";
  for (const Case& c :
       {Case{"Prefix", Stored{}, &PrefsWin::PrefixFromSourceButton, &PrefsWin::CustomPrefixButton,
             &PrefsWin::PrefixField},
        Case{"FolderName", Stored{}, &PrefsWin::FolderFromSourceButton,
             &PrefsWin::CustomFolderButton, &PrefsWin::CustomFolderField},
        Case{"PrefixWithTheFolderNameMissing", folderNameMissing, &PrefsWin::PrefixFromSourceButton,
             &PrefsWin::CustomPrefixButton, &PrefsWin::CustomFolderField}}) {
    SCOPED_TRACE(c.name);
    PrefsWin& win = openWith(c.stored);
    win.activateWindow();
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return win.isActiveWindow(); }));
    platform::RadioButton& from = *(win.*c.from);
    from.SetFocus();
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return from.HasFocus(); }));
    QTest::keyClick(&from, Qt::Key_Down);
    EXPECT_TRUE((win.*c.chosen)->Value());
    EXPECT_TRUE((win.*c.focused)->HasFocus());
    win.Close();
    platform::testing::pumpEvents(0);
  }
}

}  // namespace
}  // namespace cutter::test
