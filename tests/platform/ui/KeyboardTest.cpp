// Keys: the Default and Cancel buttons, KeyDown events, focus events.
#include "UiTest.h"

#include "platform/ui/EditField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using namespace platform;
using platform::testing::pumpUntil;

namespace {

class PassWin : public Window {
 public:
  PassWin() : Window({.title = "", .width = 380, .height = 300}) {
    PBCancel.SetCancel(true);
    PBenter.SetDefault(true);
    PBCancel.Action = [this] { pushed.push_back("Cancel"); };
    PBenter.Action = [this] { pushed.push_back("Enter"); };
    KeyDown = [this](int key, const QString&) {
      windowKeys.push_back(key);
      return false;
    };
  }

  EditField EditField2{*this, "EditField2", {40, 234, 150, 22}};
  EditField Notes{*this, "Notes", {40, 20, 300, 80}, {}, EditField::Lines::Multi};
  PushButton PBCancel{*this, "PBCancel", {280, 235, 69, 20}, "Cancel"};
  PushButton PBenter{*this, "PBenter", {200, 235, 69, 20}, "Enter"};
  QStringList pushed;
  std::vector<int> windowKeys;

  QLineEdit* line() { return EditField2.findChild<QLineEdit*>(); }
};

TEST_F(UiTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  auto& win = openWindow<PassWin>();
  pressKey(win.line(), Qt::Key_Return, "\r");
  pressKey(win.line(), Qt::Key_Escape, QString(QChar(27)));
  pressKey(win.line(), Qt::Key_Enter, "\r", Qt::KeypadModifier);
  EXPECT_EQ(win.pushed, QStringList({"Enter", "Cancel", "Enter"}));
  EXPECT_TRUE(win.windowKeys.empty());  // a key a button took goes no further
}

TEST_F(UiTest, ReturnAndEnterPressTheFocusedButtonOncePerPress) {
  auto& win = openWindow<PassWin>();
  PushButton other(win, "PBOther", {120, 235, 69, 20}, "Other");
  other.Action = [&] { win.pushed.push_back("Other"); };
  for (PushButton* focused : {&other, &win.PBCancel, &win.PBenter}) {
    SCOPED_TRACE(focused->Name().toStdString());
    win.pushed.clear();
    pressKey(focused, Qt::Key_Return, "\r");
    pressKey(focused, Qt::Key_Enter, "\r", Qt::KeypadModifier);
    // Held down, the key repeats: the button is pressed for the first only.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(focused, &repeated);
    EXPECT_EQ(win.pushed, QStringList({focused->Caption(), focused->Caption()}));
  }
  // Escape still belongs to the Cancel button, and a field's Return to Default.
  win.pushed.clear();
  pressKey(&other, Qt::Key_Escape, QString(QChar(27)));
  pressKey(win.line(), Qt::Key_Return, "\r");
  EXPECT_EQ(win.pushed, QStringList({"Cancel", "Enter"}));
  EXPECT_TRUE(win.windowKeys.empty());
}

TEST_F(UiTest, ADisabledFocusedButtonLetsTheFocusGoSoReturnStillPressesTheDefault) {
  auto& win = openWindow<PassWin>();
  PushButton other(win, "PBOther", {120, 235, 69, 20}, "Other");
  other.Action = [&] { win.pushed.push_back("Other"); };
  win.activateWindow();
  ASSERT_TRUE(pumpUntil([&] { return win.isActiveWindow(); }));
  other.SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return other.HasFocus(); }));
  other.SetEnabled(false);
  // Not moved on to the next button, where Return would press that one.
  EXPECT_EQ(win.focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  pressKey(&win, Qt::Key_Return, "\r");
  EXPECT_EQ(win.pushed, QStringList({"Enter"}));
}

// A set of choices where "Custom" wants a name typed at once.
class NamingWin : public Window {
 public:
  NamingWin() : Window({.title = "", .width = 300, .height = 200}) {
    Custom.Action = [this] { Prefix.SetFocus(); };
    Default.SetValue(true);
  }

  RadioButton Default{*this, "Default", {20, 20, 100, 20}, "Default"};
  RadioButton Custom{*this, "Custom", {20, 50, 100, 20}, "Custom"};
  RadioButton None{*this, "None", {20, 80, 100, 20}, "None"};
  EditField Prefix{*this, "Prefix", {130, 50, 120, 22}};
};

TEST_F(UiTest, AnArrowKeyChoosesAsAClickDoesAndTheFocusGoesWhereTheChoiceSendsIt) {
  auto& win = openWindow<NamingWin>();
  win.activateWindow();
  ASSERT_TRUE(pumpUntil([&] { return win.isActiveWindow(); }));
  win.Default.SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return win.Default.HasFocus(); }));
  QTest::keyClick(&win.Default, Qt::Key_Down);
  EXPECT_TRUE(win.Custom.Value());
  EXPECT_TRUE(win.Prefix.HasFocus());

  // A choice that sends the focus nowhere leaves it on the chosen button.
  win.Custom.SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return win.Custom.HasFocus(); }));
  QTest::keyClick(&win.Custom, Qt::Key_Down);
  EXPECT_TRUE(win.None.Value());
  EXPECT_TRUE(win.None.HasFocus());
  QTest::keyClick(&win.None, Qt::Key_Up);
  EXPECT_TRUE(win.Custom.Value());
  EXPECT_TRUE(win.Prefix.HasFocus());
}

TEST_F(UiTest, ADisabledDefaultButtonLetsReturnThroughToTheWindow) {
  auto& win = openWindow<PassWin>();
  win.PBenter.SetEnabled(false);
  win.PBCancel.SetVisible(false);
  pressKey(win.line(), Qt::Key_Return, "\r");
  pressKey(win.line(), Qt::Key_Escape, QString(QChar(27)));
  EXPECT_TRUE(win.pushed.isEmpty());
  EXPECT_EQ(win.windowKeys, std::vector<int>({Qt::Key_Return, Qt::Key_Escape}));
}

TEST_F(UiTest, AMultiLineFieldKeepsReturnForItself) {
  auto& win = openWindow<PassWin>();
  auto* area = win.Notes.findChild<QTextEdit*>();
  ASSERT_NE(area, nullptr);
  pressKey(area, Qt::Key_A, "a");
  pressKey(area, Qt::Key_Return, "\r");
  pressKey(area, Qt::Key_B, "b");
  EXPECT_EQ(win.Notes.Text(), "a\nb");
  EXPECT_TRUE(win.pushed.isEmpty());
}

TEST_F(UiTest, EditFieldKeyDownSwallowsTheKeysItAnswersTrueFor) {
  auto& win = openWindow<PassWin>();
  QStringList seen;
  win.EditField2.KeyDown = [&](int, const QString& text) {
    seen.push_back(text);
    return !text.isEmpty() && !text[0].isDigit();
  };
  for (const char* key : {"4", "x", "5"}) pressKey(win.line(), Qt::Key_unknown, key);
  EXPECT_EQ(win.EditField2.Text(), "45");
  EXPECT_EQ(seen, QStringList({"4", "x", "5"}));
}

TEST_F(UiTest, PasswordFieldMasksWhatIsTyped) {
  auto& win = openWindow<PassWin>();
  win.EditField2.SetPassword(true);
  win.EditField2.SetText("secret");
  EXPECT_EQ(win.line()->displayText().size(), 6);
  EXPECT_FALSE(win.line()->displayText().contains("secret"));
  EXPECT_EQ(win.EditField2.Text(), "secret");
}

TEST_F(UiTest, LostFocusComesAfterTheMoveSoTheHandlerCanTakeTheFocusBack) {
  auto& win = openWindow<PassWin>();
  win.activateWindow();
  ASSERT_TRUE(pumpUntil([&] { return win.isActiveWindow(); }));
  int lost = 0;
  win.EditField2.LostFocus = [&] {
    ++lost;
    win.EditField2.SetFocus();
  };
  win.EditField2.SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return win.EditField2.HasFocus(); }));
  win.Notes.SetFocus();
  EXPECT_TRUE(pumpUntil([&] { return lost == 1 && win.EditField2.HasFocus(); }));
}

}  // namespace
