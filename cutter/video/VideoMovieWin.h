#pragma once

#include "cutter/markers/MovieWin.h"
#include "cutter/video/VideoMovieWinLocks.h"
#include "cutter/video/VideoMovieWinPlayer.h"
#include "platform/core/Timer.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"

#include <QSize>

#include <map>
#include <string>

class QKeyEvent;

namespace cutter::video {

// The video cutter's preview and marker editor: a resizable window with the
// source's picture and controller, a shuttle slider and time field, the
// marker list with In and Out points, and in marker-split mode a Make button
// that starts the split at once and follows it in its own progress bar. In
// time-split mode only the player and Close show. install() makes it the
// window cutter::MovieWin::instance() builds.
class MovieWin : public cutter::MovieWin {
  Q_OBJECT

 public:
  MovieWin();
  ~MovieWin() override;

  // Makes cutter::MovieWin::instance() build this editor.
  static void install();
  // The one editor, built on first use (install() must have run).
  static MovieWin& instance();

  // ---- Controls of this editor ----
  VideoMoviePlayer* Player = nullptr;  // the same control as PreviewPlayer
  platform::PushButton* PBMakeFromEditor = nullptr;
  platform::ProgressBar* SplitProgressBar = nullptr;
  // The position display: while it runs, the time field shows the player's
  // position. A main-thread timer in place of a polling thread.
  platform::Timer PositionDisplayTimer;

  // ---- Handlers ----
  void PreviewPlayer_Open() override;
  void PreviewPlayer_Play();
  void PreviewPlayer_Stop();
  void PreviewPlayer_MouseMove(int x, int y);
  void PreviewPlayer_Close();
  void PositionDisplayTimer_Run();
  bool ShuttleTimeField_KeyDown(int key, const QString& text) override;
  void ShuttleTimeField_MouseEnter();
  void PBMarkerIn_Action() override;
  void PBEnd_Action() override;
  void PBMarkerDel_Action() override;
  void PBClearAll_Action() override;
  void MarkerList_CellAction(int row, int column) override;
  bool MarkerList_CellClick(int row, int column, int x, int y) override;
  void MarkerList_Change();
  void PBOpenSet_Action();
  void PBClose_Action() override;
  void PBMakeFromEditor_Action();
  void RefreshTimer_Action() override;

  // ---- Window events ----
  void MovieWin_Open() override;
  void MovieWin_Close() override;
  bool MovieWin_CancelClose(bool appQuitting);
  void MovieWin_Resizing();
  void MovieWin_Resized();
  // `key` is a Qt::Key; Control (the Command key) is read from the key event.
  bool MovieWin_KeyDown(int key, const QString& text);

  // ---- Methods ----
  void SortList() override;

  // Whether the position display runs.
  bool displayRunning() const { return PositionDisplayTimer.Mode() != platform::Timer::kModeOff; }
  // The window's size limits as the open event set them.
  QSize minimumContentSize() const { return minimum_; }
  QSize maximumContentSize() const { return maximum_; }

 protected:
  // The editor's keys reach the movie wherever the focus is in this window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createVideoControls();
  void bindVideoHandlers();
  void runDisplay();
  void killDisplay();
  void setLimits(QSize minimum, QSize maximum);
  // Follows the window's new size with every control's locked edges.
  void followLocks();
  void fitListColumns();
  // Hands the list's row count and, when every row ends after it starts, its
  // marker string to the split; else tells the user of the first row that
  // does not and returns false, the markers handed over before kept.
  bool handOverMarkers();
  // The controls a split from here locks, back in the user's hands.
  void endOfSplit();
  void pressIfEnabled(platform::PushButton& button);
  // Whether the focused `widget` keeps `key` rather than the editor.
  bool keptByFocus(const QWidget& widget, const QKeyEvent& key) const;

  std::map<platform::Control*, EdgeLocks> locks_;
  QSize lockedSize_;  // the window size the controls' places were last fitted to
  QSize minimum_;
  QSize maximum_;
  Qt::KeyboardModifiers keyModifiers_;  // of the last key pressed in this window
};

}  // namespace cutter::video
