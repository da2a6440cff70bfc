#include "cutter/markerdata/MarkerString.h"
#include "cutter/markers/MovieWin.h"
#include "cutter/markers/SilenceWin.h"
#include "cutter/windowbase/MainWindowFinder.h"

namespace cutter {

void SilenceWin::PBClose_Action() {
  const int silences = SilenceList->ListCount();
  // The editor opens anew (Detect Silence closed it) and may have loaded the
  // markers last handed over; found silences replace them.
  MovieWin& editor = MovieWin::instance();
  platform::ListBox& markers = *editor.MarkerList;
  if (silences >= 1) markers.DeleteAllRows();
  // Each cut falls where the sound came back, moved earlier by the endpoint
  // correction.
  auto cut = [this](int row) {
    return QString::fromStdString(
        timeText(timeValue(SilenceList->Cell(row, 1).toStdString()) - endpointCorrection));
  };
  for (int row = 0; row < silences; ++row) {
    if (markers.ListCount() == 0) {
      markers.AddRow({QStringLiteral("1"), QString::fromStdString(timeText(0)), cut(row)});
    } else {
      markers.AddRow({QString::number(markers.ListCount() + 1), cut(row - 1), cut(row)});
    }
  }
  // The last part runs to the end of the movie. Without silences there is no
  // last cut, and the editor keeps the markers it loaded.
  if (silences >= 1 && detectionMovie) {
    markers.AddRow({QString::number(markers.ListCount() + 1), cut(silences - 1),
                    QString::fromStdString(timeText(detectionMovie->Duration()))});
  }
  if (MuteBox->Value()) MuteBox->SetValue(false);
  editor.setUnchangedSinceLoad = false;
  // The movie lives on in the editor; a finder without one (the source did
  // not open) leaves the editor its own.
  if (detectionMovie) {
    editor.previewMovie = detectionMovie;
    editor.PreviewPlayer->SetMovie(detectionMovie);
    editor.PreviewPlayer->SetPosition(0);
  }
  editor.SetTitle(Title());
  editor.SortList();
  if (platform::Window* main = openMainWindow()) editor.ShowWithin(*main);
  Close();
}

}  // namespace cutter
