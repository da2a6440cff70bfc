#pragma once

#include "WindowFixture.h"
#include "cutter/video/VideoMovieWin.h"

#include <QCoreApplication>
#include <QStringList>

namespace video_test {

// The video main window with a 4-second clip loaded and the marker editor
// opened from its Preview/Markers button, the player on a clock the test
// steps.
class EditorTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the editor in a split mode (0 time split, 1 marker split).
  void openEditor(int splitMode);
  cutter::video::MovieWin& editor() { return *editor_; }
  bool editorOpen() const;

  // Moves the player as the user would, then waits for its exact picture.
  void moveTo(double seconds);
  // Waits until the player shows the exact picture of its position.
  void showExactPicture();
  // Steps the player's clock.
  void advanceClock(double seconds) { clock_ += seconds; }
  // A key pressed with no control taking it, modifiers as given.
  void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = {});
  // A key typed into the time field.
  void typeInTimeField(int key, const QString& text = {});
  // The list's rows as "number|in|out".
  QStringList listRows() const;

 private:
  cutter::video::MovieWin* editor_ = nullptr;
  double clock_ = 1000;
};

}  // namespace video_test
