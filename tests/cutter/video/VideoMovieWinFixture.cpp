#include "VideoMovieWinFixture.h"

#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace video_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;

void EditorTest::SetUp() {
  WindowTest::SetUp();
  cutter::video::MovieWin::install();
  makeClip(scratch / "Clip.mov", 4.0);
  openViaDialog(scratch / "Clip.mov");
}

void EditorTest::TearDown() {
  if (editorOpen()) editor_->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WindowTest::TearDown();
}

void EditorTest::openEditor(int splitMode) {
  changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
    s.splitMode = cutter::SplitSettings::splitModeOf(splitMode);
  });
  win().refreshSummary();
  clickLikeUser(*win().PBView);
  ASSERT_TRUE(cutter::MovieWin::exists());
  editor_ = &cutter::video::MovieWin::instance();
  editor_->Player->player().SetClock([this] { return clock_; });
}

bool EditorTest::editorOpen() const {
  return editor_ != nullptr && cutter::MovieWin::exists() &&
         &cutter::MovieWin::instance() == editor_;
}

void EditorTest::moveTo(double seconds) {
  editor().Player->SetPosition(seconds);
  showExactPicture();
}

void EditorTest::showExactPicture() {
  editor().Player->updatePicture();
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return editor().Player->pictureReady(); }));
}

void EditorTest::pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&editor(), &event);
}

void EditorTest::typeInTimeField(int key, const QString& text) {
  auto* line = editor().ShuttleTimeField->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(line, &event);
}

QStringList EditorTest::listRows() const {
  QStringList rows;
  const platform::ListBox& list = *editor_->MarkerList;
  for (int row = 0; row < list.ListCount(); ++row)
    rows.append(list.Cell(row, 0) + "|" + list.Cell(row, 1) + "|" + list.Cell(row, 2));
  return rows;
}

}  // namespace video_test
