// The layouts' colours hold under a dark desktop theme, and read-only fields
// only show their text.
#include "UiTest.h"

#include "platform/ui/EditField.h"
#include "platform/ui/StaticText.h"

#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTextEdit>

using namespace platform;
using platform::testing::pumpUntil;

namespace {

QPalette darkTheme() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Base, QColor(0x12, 0x12, 0x12));
  dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
  return dark;
}

class DarkTheme : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    previous_ = QApplication::palette();
    QApplication::setPalette(darkTheme());
  }
  void TearDown() override {
    UiTest::TearDown();
    QApplication::setPalette(previous_);
  }

  // What a field's text is drawn with, and on.
  static std::pair<QColor, QColor> colorsOf(QWidget* editor, QPalette::ColorGroup group) {
    return {editor->palette().color(group, QPalette::Text),
            editor->palette().color(group, QPalette::Base)};
  }

  QPalette previous_;
};

TEST_F(DarkTheme, FieldsAreBlackOnWhiteAndTextsBlackOnTheLightWindow) {
  Window& window = openWindow<Window>();
  auto* readOnly = new EditField(window, "FilenameField", {10, 10, 200, 22});
  readOnly->SetReadOnly(true);
  auto* typed = new EditField(window, "Slidertimefield", {10, 40, 60, 22});
  auto* multi = new EditField(window, "Notes", {10, 70, 200, 60}, {}, EditField::Lines::Multi);
  multi->SetReadOnly(true);
  auto* version = new StaticText(window, "VersionText", {10, 140, 200, 20}, "Version: 1.0.0");
  version->SetTextColor(Qt::black);
  window.Show();

  const std::pair<QColor, QColor> blackOnWhite{Qt::black, Qt::white};
  for (EditField* field : {readOnly, typed, multi}) {
    QWidget* editor = field->findChild<QLineEdit*>();
    if (editor == nullptr) editor = field->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      EXPECT_EQ(colorsOf(editor, group), blackOnWhite) << field->Name().toStdString();
  }
  // The version text is black on the window's ground, which must be light.
  EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_GT(version->palette().color(QPalette::Window).lightness(), 200);
  EXPECT_TRUE(window.centralWidget()->autoFillBackground());

  // A colour the layout names for the text still applies, on white.
  readOnly->SetTextColor(Qt::red);
  QWidget* line = readOnly->findChild<QLineEdit*>();
  EXPECT_EQ(colorsOf(line, QPalette::Active), std::make_pair(QColor(Qt::red), QColor(Qt::white)));
}

TEST_F(DarkTheme, AReadOnlyFieldTakesTheFocusOnlyFromAClickAndShowsNoTextCursor) {
  Window& window = openWindow<Window>();
  auto* field = new EditField(window, "DurationField", {10, 10, 200, 22}, "7.5 seconds.");
  auto* other = new EditField(window, "Other", {10, 40, 200, 22});
  window.Show();
  window.activateWindow();
  ASSERT_TRUE(pumpUntil([&] { return window.isActiveWindow(); }));
  auto* line = field->findChild<QLineEdit*>();

  field->SetReadOnly(true);
  other->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(field->HasFocus()) << "Tab passes it by";
  // A click takes the focus, so the text can be selected and copied, not typed over.
  QTest::mouseClick(line, Qt::LeftButton);
  EXPECT_TRUE(field->HasFocus());
  QTest::keyClick(line, Qt::Key_X);
  EXPECT_EQ(field->Text(), "7.5 seconds.");
  EXPECT_EQ(line->cursor().shape(), Qt::ArrowCursor);

  field->SetReadOnly(false);
  other->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(field->HasFocus());
  EXPECT_EQ(line->cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
