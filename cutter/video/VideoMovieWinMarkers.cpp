// In and Out points, editing, deleting and sorting the marker list, and the
// marker buttons that follow the list.
#include "cutter/markerdata/MarkerString.h"
#include "cutter/video/VideoMovieWin.h"

namespace cutter::video {
namespace {

QString timeCell(double seconds) { return QString::fromStdString(timeText(seconds)); }

double cellValue(const QString& text) { return timeValue(text.toStdString()); }

}  // namespace

void MovieWin::PBMarkerIn_Action() {
  const double position = moviePosition();
  const int count = MarkerList->ListCount();
  MarkerList->AddRow(QString::number(count + 1));
  const int added = MarkerList->LastIndex();
  MarkerList->SetCell(added, 1, timeCell(position));
  if (count > 0) {
    // The open marker above ends here when this point lies after its start.
    const int above = added - 1;
    if (MarkerList->Cell(above, 2).isEmpty() && cellValue(MarkerList->Cell(above, 1)) < position) {
      MarkerList->SetCell(above, 2, timeCell(position));
      PBMakeFromEditor->SetEnabled(true);
    }
  }
  setUnchangedSinceLoad = false;
  PBEnd->SetEnabled(true);
  MarkerList->SetListIndex(added);
}

void MovieWin::PBEnd_Action() {
  const int row = MarkerList->ListIndex();
  if (row < 0) return;  // no marker to close
  const double position = moviePosition();
  if (!(position > 0 && cellValue(MarkerList->Cell(row, 1)) < position)) return;
  MarkerList->SetCell(row, 2, timeCell(position));
  setUnchangedSinceLoad = false;
  PBEnd->SetEnabled(false);
  PBMakeFromEditor->SetEnabled(true);
  SortList();
}

void MovieWin::PBMarkerDel_Action() {
  const int row = MarkerList->ListIndex();
  if (row >= 0) {
    MarkerList->RemoveRow(row);
    renumber();
    PBMarkerDel->SetEnabled(false);
    PBSaveSet->SetEnabled(true);
  }
  if (MarkerList->ListCount() == 0) {
    PBSaveSet->SetEnabled(false);
    PBMakeFromEditor->SetEnabled(false);
  }
}

void MovieWin::PBClearAll_Action() {
  MarkerList->DeleteAllRows();
  PBSaveSet->SetEnabled(false);
  PBMakeFromEditor->SetEnabled(false);
}

void MovieWin::MarkerList_CellAction(int row, int column) {
  if (row < 0 || row >= MarkerList->ListCount() || column < 1 || column > 2) return;
  // Every edited time is written back in the mask, which also drops anything
  // typed that is no time.
  const QString typed = MarkerList->Cell(row, column);
  MarkerList->SetCell(row, column, timeCell(cellValue(typed)));
  if (!typed.isEmpty() && column == 2 && MarkerList->Cell(row, 2) > MarkerList->Cell(row, 1))
    SortList();
}

bool MovieWin::MarkerList_CellClick(int row, int, int, int) {
  if (row >= 0 && row < MarkerList->ListCount()) {
    const QString out = MarkerList->Cell(row, 2);
    if (out.isEmpty() || out == QLatin1String("0000.00")) PBEnd->SetEnabled(true);
  }
  PBMarkerDel->SetEnabled(true);
  return false;
}

void MovieWin::MarkerList_Change() {
  const int count = MarkerList->ListCount();
  if (MarkerList->ListIndex() < 0) PBMarkerDel->SetEnabled(false);
  PBClearAll->SetEnabled(count > 0);
  PBSaveSet->SetEnabled(count > 0 && !setUnchangedSinceLoad);
}

void MovieWin::SortList() {
  sortByStart();
  if (MarkerList->ListCount() > 0) MarkerList->SetScrollPosition(MarkerList->ListCount() - 1);
}

}  // namespace cutter::video
