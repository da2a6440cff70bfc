#include "EditorFixture.h"

#include "platform/testing/UserClick.h"
#include "tests/support/WindowEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace markers_test {

using platform::testing::clickLikeUser;

void EditorTest::SetUp() {
  app().settings().set({.partLength = 5,
                        .splitMode = cutter::SplitMode::ByMarkers,
                        .includeDate = false,
                        .versionCheck = false});
  app().setMarkersHandedOver({});
  app().setMarkerCountHandedOver(0);
  window_ = &cutter::MainWin::instance();
}

void EditorTest::TearDown() {
  // Deleting the main window (closing it quits) takes the editor and the
  // silence finder shown within it along.
  delete window_;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorTest::loadSource(const std::string& name, double seconds) {
  writeSound(scratch / name, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, seconds});
  openSourceFile(scratch / name);
}

void EditorTest::openSourceFile(const std::filesystem::path& file) {
  dialogs.answerPath(QString::fromStdString(file.string()));
  clickLikeUser(*win().PBOpen);
  ASSERT_TRUE(win().sourceMovie);
}

cutter::MovieWin& EditorTest::openEditor() {
  clickLikeUser(*win().PBView);
  EXPECT_TRUE(cutter::MovieWin::exists());
  return cutter::MovieWin::instance();
}

void EditorTest::pressAt(platform::PushButton* button, double seconds) {
  cutter::MovieWin::instance().setMoviePosition(seconds);
  clickLikeUser(*button);
}

QStringList EditorTest::messages() const { return test_support::messageTexts(dialogs); }

std::vector<MarkerRow> listRows(const cutter::MovieWin& editor) { return editor.rows(); }

QLineEdit* openCellEditor(platform::ListBox& list, int row, int column) {
  list.SetListIndex(row);
  list.EditCell(row, column);
  // Editors of earlier edits linger hidden until deleted.
  for (QLineEdit* editor : list.findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

void commitCellEditor(QLineEdit* editor) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  // The list commits and closes the editor in a call it posts.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void typeIntoCell(platform::ListBox& list, int row, int column, const QString& text) {
  QLineEdit* editor = openCellEditor(list, row, column);
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->selectAll();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
  }
  if (text.isEmpty()) {  // the selected text is deleted
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
  }
  commitCellEditor(editor);
}

}  // namespace markers_test
