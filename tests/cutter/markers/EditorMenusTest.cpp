// The marker editor carries the program's menus: File and Edit work from it.
#include "EditorFixture.h"
#include "cutter/windowbase/CutterMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>

namespace markers_test {
namespace {

using EditorMenusTest = EditorTest;

TEST_F(EditorMenusTest, FileAndEditWorkFromTheEditor) {
  loadSource("Lecture.wav", 10);
  cutter::MovieWin& editor = openEditor();
  auto* bar = qobject_cast<QMenuBar*>(editor.menuWidget());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisibleTo(&editor));
  QStringList menus;
  for (const QAction* menu : bar->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Edit"}));
  EXPECT_EQ(QSize(editor.Width(), editor.Height()), QSize(400, 400));  // below the menus

  // Edit's Paste and Copy on the editor's own field.
  editor.activateWindow();
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return editor.isActiveWindow(); }));
  auto* field = editor.ShuttleTimeField->findChild<QLineEdit*>();
  field->setFocus();
  field->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("12.5"));
  cutter::CutterMenuBar::instance().Find("EditPaste")->Trigger();
  EXPECT_EQ(editor.ShuttleTimeField->Text(), "12.5");
  field->setSelection(0, 2);
  cutter::CutterMenuBar::instance().Find("EditCopy")->Trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "12");
}

}  // namespace
}  // namespace markers_test
