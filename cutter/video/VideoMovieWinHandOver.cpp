// Handing the markers to the split: Close, Make and the split's progress.
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markers/MarkerString.h"
#include "cutter/video/App.h"
#include "cutter/video/VideoMovieWin.h"
#include "platform/ui/Dialogs.h"

namespace cutter::video {

bool MovieWin::checkedMarkers(std::string& markers) {
  const std::vector<MarkerRow> list = rows();
  for (const MarkerRow& row : list) {
    const double in = timeValue(row.start);
    const double out = timeValue(row.end);
    if (out < in) {
      platform::MsgBox(QString::fromStdString("Sorry, marker " + row.number) +
                       QStringLiteral(" ends before it starts!"));
      return false;
    }
    if (in == out) {
      platform::MsgBox(QString::fromStdString("Sorry, marker " + row.number) +
                       QStringLiteral(" ends at the same time that it starts!"));
      return false;
    }
  }
  markers = markerString(list);
  return true;
}

void MovieWin::PBClose_Action() {
  App& app = App::instance();
  app.markerlistcount = MarkerList->ListCount();
  std::string markers;
  if (!checkedMarkers(markers)) return;
  app.markers = markers;
  if (cutter::MainWin* main = cutter::MainWin::existing()) {
    // In time-split mode the summary keeps the user's part length.
    main->UpdateSettings(app.splitmode == 0 ? app.PrefTimeUnit : 0);
    main->Refresh();
  }
  Close();
}

void MovieWin::PBMake1_Action() {
  PBMake1->SetEnabled(false);
  App& app = App::instance();
  app.markerlistcount = MarkerList->ListCount();
  Player->Stop();
  std::string markers;
  if (!checkedMarkers(markers)) return;
  app.markers = markers;
  cutter::MainWin* main = cutter::MainWin::existing();
  if (main == nullptr) return;
  for (platform::Control* control :
       std::initializer_list<platform::Control*>{GroupBox3, MarkerSlider, Slidertimefield, PBClose})
    control->SetEnabled(false);
  const int maximum = MarkerList->ListCount() * 100;
  main->ProgressBar1->SetMaximum(maximum);
  ProgressBar1->SetMaximum(maximum);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  main->UpdateSettings(app.splitmode == 0 ? app.PrefTimeUnit : 0);
  main->startMake();
  // No split started (no picture track, no folder, nothing to make): no
  // thread will ever say it is done, so the editor is given back now.
  if (!main->isSplitting()) endOfSplit();
}

void MovieWin::Timer1_Action() {
  const App& app = App::instance();
  ProgressBar1->SetValue(app.makeprogress);
  if (app.alldone) endOfSplit();
}

void MovieWin::endOfSplit() {
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMake1, PBClose, GroupBox3, MarkerSlider, Slidertimefield})
    control->SetEnabled(true);
  ProgressBar1->SetValue(0);
  Timer1.SetMode(platform::Timer::kModeOff);
}

}  // namespace cutter::video
