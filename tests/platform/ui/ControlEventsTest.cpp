// Values set from code raise the control's event as a user's change does.
#include "UiTest.h"

#include "platform/core/Errors.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

#include <QLineEdit>

using namespace platform;

namespace {

class SplitWin : public Window, public SingleWindow<SplitWin> {
 public:
  SplitWin() : Window({.title = "Settings", .width = 400, .height = 320}) {
    for (RadioButton* button : {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4})
      button->Action = [this, button] { actions.push_back(button->Name()); };
    CheckBox1.Action = [this] { actions.push_back(CheckBox1.Value() ? "ticked" : "unticked"); };
    LengthField.TextChange = [this] { actions.push_back("text " + LengthField.Text()); };
    UnitMenu.Change = [this] { actions.push_back("row " + QString::number(UnitMenu.ListIndex())); };
  }

  GroupBox GroupBox1{*this, "GroupBox1", {20, 20, 170, 100}, "Split Settings"};
  RadioButton RadioButton1{GroupBox1, "RadioButton1", {30, 40, 120, 20}, "Time Split"};
  RadioButton RadioButton2{GroupBox1, "RadioButton2", {30, 70, 120, 20}, "Marker Split"};
  GroupBox GroupBox2{*this, "GroupBox2", {210, 20, 170, 100}, "Output File Settings"};
  RadioButton RadioButton3{GroupBox2, "RadioButton3", {220, 40, 120, 20}, "Default"};
  RadioButton RadioButton4{GroupBox2, "RadioButton4", {220, 70, 120, 20}, "Custom"};
  CheckBox CheckBox1{*this, "CheckBox1", {20, 140, 160, 20}, "Version checking"};
  EditField LengthField{*this, "LengthField", {20, 170, 70, 22}, "60"};
  PopupMenu UnitMenu{*this, "UnitMenu", {100, 170, 150, 20}};
  QStringList actions;
};

class UnitRows : public UiTest {
 protected:
  SplitWin& win = SplitWin::instance();
};

TEST_F(UnitRows, CheckBoxRaisesActionForEveryChangeAndOnlyForChanges) {
  win.CheckBox1.SetValue(true);
  win.CheckBox1.SetValue(true);
  win.CheckBox1.SetValue(false);
  win.CheckBox1.click();  // the user's way
  EXPECT_EQ(win.actions, QStringList({"ticked", "unticked", "ticked"}));
}

TEST_F(UnitRows, RadioButtonSelectedFromCodeRaisesActionAgainWhenAlreadySelected) {
  win.RadioButton1.SetValue(true);
  win.RadioButton1.SetValue(true);
  win.RadioButton2.SetValue(true);  // RadioButton1 goes without an Action of its own
  EXPECT_EQ(win.actions, QStringList({"RadioButton1", "RadioButton1", "RadioButton2"}));
  EXPECT_FALSE(win.RadioButton1.Value());
  EXPECT_TRUE(win.RadioButton2.Value());
}

TEST_F(UnitRows, EachGroupBoxHoldsItsOwnRadioGroup) {
  win.RadioButton2.SetValue(true);
  win.RadioButton3.SetValue(true);
  win.RadioButton4.click();
  EXPECT_TRUE(win.RadioButton2.Value());
  EXPECT_FALSE(win.RadioButton3.Value());
  EXPECT_TRUE(win.RadioButton4.Value());
  EXPECT_EQ(win.actions, QStringList({"RadioButton2", "RadioButton3", "RadioButton4"}));
}

TEST_F(UnitRows, ClearingTheSelectedRadioButtonLeavesTheGroupEmptyWithoutAction) {
  win.RadioButton1.SetValue(true);
  win.actions.clear();
  win.RadioButton1.SetValue(false);
  EXPECT_FALSE(win.RadioButton1.Value());
  EXPECT_FALSE(win.RadioButton2.Value());
  EXPECT_TRUE(win.actions.isEmpty());
  win.RadioButton2.click();  // the group still works afterwards
  win.RadioButton1.click();
  EXPECT_FALSE(win.RadioButton2.Value());
}

TEST_F(UnitRows, EditFieldRaisesTextChangeForCodeAndTypingButNotForTheSameText) {
  win.LengthField.SetText("45");
  win.LengthField.SetText("45");
  auto* line = win.LengthField.findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  pressKey(line, Qt::Key_7, "7");
  EXPECT_EQ(win.actions, QStringList({"text 45", "text 457"}));
}

TEST_F(UnitRows, EditFieldTakesAtMostItsLimitAndOnlyWhatItsMaskAllows) {
  auto* line = win.LengthField.findChild<QLineEdit*>();
  win.LengthField.SetText({});
  win.LengthField.SetLimitText(5);
  for (const char* digit : {"1", "2", "3", "4", "5", "6"}) pressKey(line, Qt::Key_1, digit);
  EXPECT_EQ(win.LengthField.Text(), "12345");

  win.LengthField.SetLimitText(0);
  win.LengthField.SetText("25");
  win.LengthField.SetMask("#####");
  EXPECT_EQ(win.LengthField.Text(), "25");
  line->setCursorPosition(2);
  for (const char* key : {"x", "9", "8", "7", "6"}) pressKey(line, Qt::Key_X, key);
  EXPECT_EQ(win.LengthField.Text(), "25987");
}

// A masked field edits as any text field does: End, BackSpace, Delete and a
// selection typed over act on the text alone, with no placeholders in it.
TEST_F(UnitRows, MaskedFieldEditsAsAnyTextField) {
  auto* line = win.LengthField.findChild<QLineEdit*>();
  win.LengthField.SetText("25");
  win.LengthField.SetMask("#####");
  auto type = [line](const QString& keys) {
    for (const QChar c : keys) pressKey(line, Qt::Key_X, QString(c));
  };
  pressKey(line, Qt::Key_End);
  pressKey(line, Qt::Key_Backspace);
  pressKey(line, Qt::Key_Backspace);
  type("2526");
  EXPECT_EQ(win.LengthField.Text(), "2526");
  pressKey(line, Qt::Key_Home);
  pressKey(line, Qt::Key_Delete);
  EXPECT_EQ(win.LengthField.Text(), "526");
  line->selectAll();
  type("x");
  EXPECT_EQ(win.LengthField.Text(), "526") << "a letter does not fit";
  line->selectAll();
  type("8080801");
  EXPECT_EQ(win.LengthField.Text(), "80808") << "the mask has room for five";

  win.LengthField.SetMask(R"(\\>??-#)");  // a literal backslash, then upper-case letters
  win.LengthField.SetText({});
  type(R"(\ab-7)");
  EXPECT_EQ(win.LengthField.Text(), R"(\AB-7)");
}

TEST_F(UnitRows, PopupMenuAddsRowsWithoutSelectingAndReportsEveryIndexChange) {
  win.UnitMenu.AddRows({"30 Seconds", "1 Minute", "2 Minutes"});
  EXPECT_EQ(win.UnitMenu.ListIndex(), -1);
  EXPECT_EQ(win.UnitMenu.Text(), "");
  win.UnitMenu.SetListIndex(1);
  win.UnitMenu.SetListIndex(1);
  EXPECT_EQ(win.UnitMenu.Text(), "1 Minute");
  win.UnitMenu.InsertRow(0, "10 Seconds");  // the selected row moves, and stays selected
  EXPECT_EQ(win.UnitMenu.Text(), "1 Minute");
  EXPECT_THROW(win.UnitMenu.SetListIndex(4), OutOfBoundsException);
  EXPECT_THROW(win.UnitMenu.List(-1), OutOfBoundsException);
  win.UnitMenu.RemoveAllRows();
  EXPECT_EQ(win.UnitMenu.ListIndex(), -1);
  EXPECT_EQ(win.actions, QStringList({"row 1", "row -1"}));
}

class TabsWin : public Window {
 public:
  TabsWin() : Window({.title = "Vorsel", .width = 420, .height = 420}) {
    TabPanel1.Change = [this] {
      changes.push_back(TabPanel1.Value());
      // The password gate: a refused protected page goes back to the first.
      if (TabPanel1.Value() != 0 && refuse) TabPanel1.SetValue(0);
    };
  }

  TabPanel TabPanel1{
      *this, "TabPanel1", {20, 20, 380, 320}, {"About", "Protect", "Log", "Settings"}};
  StaticText VersionText{TabPanel1.Page(0), "VersionText", {76, 71, 260, 20}, "Version: "};
  CheckBox CheckBox1{TabPanel1.Page(3), "CheckBox1", {40, 60, 149, 20}, "Start Vorsel at login"};
  GroupBox SendGroup{TabPanel1.Page(2), "SendGroup", {30, 167, 360, 165}};
  CheckBox sendlogbox{TabPanel1.Page(2), "sendlogbox", {37, 177, 98, 20}, "Notify when:"};
  std::vector<int> changes;
  bool refuse = false;
};

TEST_F(UiTest, TabPanelShowsOnlyTheSelectedPageAndReportsChangesFromCode) {
  auto& win = openWindow<TabsWin>();
  EXPECT_EQ(win.TabPanel1.Value(), 0);
  EXPECT_TRUE(win.VersionText.isVisible());
  EXPECT_FALSE(win.CheckBox1.isVisible());

  win.TabPanel1.SetValue(3);
  EXPECT_EQ(win.changes, std::vector<int>({3}));
  EXPECT_FALSE(win.VersionText.isVisible());
  EXPECT_TRUE(win.CheckBox1.isVisible());
  EXPECT_TRUE(win.CheckBox1.Visible());  // its own flag never changed
  EXPECT_TRUE(win.VersionText.Visible());
  // Placed in window coordinates whatever the page.
  EXPECT_EQ(win.CheckBox1.Left(), 40);
  EXPECT_EQ(win.CheckBox1.Top(), 60);
}

TEST_F(UiTest, TabPanelChangeHandlerCanSendTheSelectionBack) {
  auto& win = openWindow<TabsWin>();
  win.refuse = true;
  win.TabPanel1.SetValue(2);
  EXPECT_EQ(win.TabPanel1.Value(), 0);
  EXPECT_EQ(win.changes, std::vector<int>({2, 0}));
  EXPECT_TRUE(win.VersionText.isVisible());
  EXPECT_FALSE(win.sendlogbox.isVisible());
}

TEST_F(UiTest, DisablingAGroupBoxLeavesControlsMerelyDrawnInsideItAlone) {
  auto& win = openWindow<TabsWin>();
  win.TabPanel1.SetValue(2);
  win.SendGroup.SetEnabled(false);
  EXPECT_FALSE(win.SendGroup.Enabled());
  EXPECT_TRUE(win.sendlogbox.isEnabled());
}

TEST_F(UnitRows, ControlsInAGroupBoxUseWindowCoordinatesAndMoveWithIt) {
  EXPECT_EQ(win.RadioButton3.Left(), 220);
  EXPECT_EQ(win.RadioButton3.Top(), 40);
  win.GroupBox2.SetLeft(200);
  win.GroupBox2.SetTop(30);
  EXPECT_EQ(win.RadioButton3.Left(), 210);
  EXPECT_EQ(win.RadioButton3.Top(), 50);
  win.RadioButton3.SetTop(90);
  EXPECT_EQ(win.RadioButton3.Top(), 90);
  EXPECT_EQ(win.FindControl<RadioButton>("RadioButton3"), &win.RadioButton3);
  EXPECT_EQ(win.FindControl<CheckBox>("RadioButton3"), nullptr);
}

TEST_F(UiTest, SliderBringsAValueBelowItsRangeToTheMinimumAndReportsIt) {
  Window& win = openWindow<Window>();
  Slider slider(win, "Slider1", {260, 185, 120, 16});
  slider.SetMinimum(1);
  slider.SetMaximum(60);
  slider.SetValue(5);
  int changes = 0;
  slider.ValueChanged = [&] { ++changes; };
  slider.SetValue(0);
  EXPECT_EQ(slider.Value(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(slider.orientation(), Qt::Horizontal);
}

TEST_F(UiTest, ProgressBarWithMaximumZeroIsIndeterminateAndKeepsItsValue) {
  Window& win = openWindow<Window>();
  ProgressBar bar(win, "ProgressBar1", {30, 394, 340, 16});
  bar.SetValue(3);
  bar.SetMaximum(0);
  EXPECT_TRUE(bar.Indeterminate());
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 0);  // Qt's busy bar
  bar.SetMaximum(12);
  EXPECT_FALSE(bar.Indeterminate());
  EXPECT_EQ(bar.Value(), 3);
  EXPECT_EQ(bar.value(), 3);
  bar.SetValue(20);
  EXPECT_EQ(bar.value(), 12);
}

}  // namespace
