// Handing the markers to the split: Close, Make and the split's progress.
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markerdata/MarkerString.h"
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "cutter/video/VideoMovieWin.h"
#include "platform/ui/Dialogs.h"

#include <optional>

namespace cutter::video {

namespace {

// Why the hand-over refuses the list: the first row that does not end after
// it starts; nothing when every row does.
std::optional<QString> refusal(const std::vector<MarkerRow>& list) {
  for (const MarkerRow& row : list) {
    const double in = timeValue(row.start);
    const double out = timeValue(row.end);
    if (out < in)
      return QString::fromStdString("Sorry, marker " + row.number) +
             QStringLiteral(" ends before it starts!");
    if (in == out)
      return QString::fromStdString("Sorry, marker " + row.number) +
             QStringLiteral(" ends at the same time that it starts!");
  }
  return std::nullopt;
}

}  // namespace

bool MovieWin::handOverMarkers() {
  App& app = App::instance();
  app.setMarkerCountHandedOver(MarkerList->ListCount());
  const std::vector<MarkerRow> list = rows();
  if (const std::optional<QString> message = refusal(list)) {
    platform::MsgBox(*message);
    return false;
  }
  app.setMarkersHandedOver(markerString(list));
  return true;
}

void MovieWin::PBOpenSet_Action() {
  // Only a set loaded marks the list fresh; a cancelled or refused file
  // leaves the list and the buttons as they were.
  const bool wasFresh = setUnchangedSinceLoad;
  setUnchangedSinceLoad = false;
  cutter::MovieWin::PBOpenSet_Action();
  if (!setUnchangedSinceLoad) {
    setUnchangedSinceLoad = wasFresh;
    return;
  }
  // A set that would pass the hand-over can be split at once.
  const std::vector<MarkerRow> list = rows();
  PBMakeFromEditor->SetEnabled(!list.empty() && !refusal(list));
}

void MovieWin::PBClose_Action() {
  if (!handOverMarkers()) return;
  if (cutter::MainWin* main = cutter::MainWin::existing()) {
    // In time-split mode the summary keeps the user's part length.
    main->refreshSummary();
    main->Refresh();
  }
  Close();
}

void MovieWin::PBMakeFromEditor_Action() {
  PBMakeFromEditor->SetEnabled(false);
  Player->Stop();
  if (!handOverMarkers()) return;
  cutter::MainWin* main = cutter::MainWin::existing();
  if (main == nullptr) return;
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           MarkersGroup, MarkerSlider, ShuttleTimeField, PBClose})
    control->SetEnabled(false);
  const int maximum = MarkerList->ListCount() * 100;
  main->SplitProgressBar->SetMaximum(maximum);
  SplitProgressBar->SetMaximum(maximum);
  RefreshTimer.SetMode(platform::Timer::kModeMultiple);
  main->refreshSummary();
  main->startSplit();
  // No split started (no picture track, no folder, nothing to make): no
  // thread will ever say it is done, so the editor is given back now.
  if (!main->isSplitting()) endOfSplit();
}

void MovieWin::RefreshTimer_Action() {
  const auto* main = dynamic_cast<const video::MainWin*>(cutter::MainWin::existing());
  if (main == nullptr) return;
  SplitProgressBar->SetValue(main->exportProgress);
  if (main->splitEnded) endOfSplit();
}

void MovieWin::endOfSplit() {
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMakeFromEditor, PBClose, MarkersGroup, MarkerSlider, ShuttleTimeField})
    control->SetEnabled(true);
  SplitProgressBar->SetValue(0);
  RefreshTimer.SetMode(platform::Timer::kModeOff);
}

}  // namespace cutter::video
