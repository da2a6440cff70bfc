// The Edit menu and its keys on the main window's read-only fields: the text
// can be selected and copied, never cut, pasted over or undone.
#include "WindowFixture.h"
#include "cutter/windowbase/CutterMenuBar.h"
#include "platform/testing/UserClick.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace cutter_test {
namespace {

using platform::testing::pumpUntil;

class EditMenuTest : public WindowTest {
 protected:
  static void choose(const char* item) { cutter::CutterMenuBar::instance().Find(item)->Trigger(); }
};

TEST_F(EditMenuTest, TheFileNameIsCopiedFromTheMenuAndByKeyButNeverChanged) {
  writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1});
  app().takeLaterStart({(scratch / "Lecture.wav").string()});
  win().activateWindow();
  ASSERT_TRUE(pumpUntil([this] { return win().isActiveWindow(); }));
  auto* field = win().FilenameField->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  // Selected as the user does: a click, then the whole text by key.
  QTest::mouseClick(field, Qt::LeftButton);
  ASSERT_TRUE(win().FilenameField->HasFocus());
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(field->selectedText(), "Lecture.wav");

  QApplication::clipboard()->setText("before");
  choose("EditCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), "Lecture.wav");
  QApplication::clipboard()->setText("before");
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Lecture.wav");

  QApplication::clipboard()->setText("pasted");
  for (const char* item : {"EditCut", "EditPaste", "EditClear", "EditUndo"}) choose(item);
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(win().FilenameField->Text(), "Lecture.wav");
  EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

}  // namespace
}  // namespace cutter_test
