#pragma once

#include "cutter/mainwindow/MainWin.h"
#include "cutter/videonaming/VideoNames.h"
#include "platform/core/Timer.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StaticText.h"

#include <atomic>
#include <cstdint>

namespace cutter::video {

// The video cutter's main window: the shared cutter window laid out for
// video, with the export-type and frame-size menus, video intake (nothing is
// converted), the movie-file count, and splits that export each part as a
// QuickTime, MPEG-4, M4V or DV movie while ExportProgressTimer shows the exporter's
// progress. App installs it as the window cutter::MainWin::instance() builds.
class MainWin : public cutter::MainWin {
  Q_OBJECT

 public:
  MainWin();
  ~MainWin() override;

  // The one main window, built on first use.
  static MainWin& instance();

  // ---- Controls added to the shared window ----
  platform::StaticText* DimensionsLabel = nullptr;
  platform::PopupMenu* DimensionMenu = nullptr;
  platform::Timer ExportProgressTimer;

  // Progress of the running split, 100 units a part: the exporter writes
  // it from the split's worker, the progress timers read it.
  std::atomic<std::int32_t> exportProgress{0};
  // The running split has ended; false from Make until its worker ends.
  std::atomic<bool> splitEnded{false};

  // ---- Handlers ----
  void PBOpen_Open();
  void PBOpen_Action();
  void PBMake_Action();
  void TypeMenu_Change();
  void ExportProgressTimer_Action();
  void MainWin_Open();
  void MainWin_Activate();

  // ---- Methods in place of the shared ones ----

  void openDroppedFile(const platform::FolderItem& file) override;
  void startSplit() override;
  // A file named on the command line or by a later start of the program.
  void openSource(const platform::FolderItem& file) override;
  void splitInto(const platform::FolderItem& folder) override;
  // The shared reset, and the menus and About button the split locked.
  void restoreAfterSplit();

 private:
  void layOut();
  void bindVideoHandlers();
  // A file opened as a movie with a picture, or why it is refused.
  struct Opened {
    std::shared_ptr<platform::EditableMovie> movie;  // nullptr when refused
    QString refusal;
  };
  Opened openClip(const platform::FolderItem& file, Intake way) const;
  // The load sequence shared by the Open dialog and drops.
  void load(const platform::FolderItem& file, Intake way);
  // Makes movie, opened from file, the source and shows it.
  void take(const platform::FolderItem& file, std::shared_ptr<platform::EditableMovie> movie,
            Intake way);
  // A file not taken: the way's failure state, then the message.
  void refuse(Intake way, const QString& message);
  QString partCountText(std::int32_t count) const override;
  // The folder the split writes into, made when the settings ask for a new
  // one; invalid (after telling the user) when there is none.
  platform::FolderItem outputFolder();
  SplitEvents splitEvents(std::int32_t partCount);
  // The end of a split on the main thread: the count check, its message and
  // the window's reset.
  void finishSplit(std::int32_t written, std::int32_t planned, const std::string& extension);
  // Puts the window back after a split that ended early.
  void abandonSplit(const QString& message);
};

}  // namespace cutter::video
