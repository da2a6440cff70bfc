#include "cutter/markers/MovieWin.h"
#include "cutter/markers/SilenceWin.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "platform/core/Strings.h"

namespace cutter {
namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// What a cell may hold: no TAB or line end can end up in the marker string,
// where it would shift every field after it.
QString withoutControlCharacters(QString text) {
  text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
  return text;
}

}  // namespace

std::vector<MarkerRow> MovieWin::rows() const {
  std::vector<MarkerRow> list;
  for (int row = 0; row < MarkerList->ListCount(); ++row) {
    list.push_back({MarkerList->Cell(row, 0).toStdString(), MarkerList->Cell(row, 1).toStdString(),
                    MarkerList->Cell(row, 2).toStdString()});
  }
  return list;
}

void MovieWin::addRows(const std::vector<MarkerRow>& list) {
  for (const MarkerRow& row : list) {
    MarkerList->AddRow(qtext(row.number));
    MarkerList->SetCell(MarkerList->LastIndex(), 1, qtext(row.start));
    MarkerList->SetCell(MarkerList->LastIndex(), 2, qtext(row.end));
  }
}

void MovieWin::renumber() {
  for (int row = 0; row < MarkerList->ListCount(); ++row)
    MarkerList->SetCell(row, 0, QString::number(row + 1));
}

void MovieWin::MarkerList_Open() {
  // Time columns line up on their point: every time has two decimals, so
  // right alignment does it.
  for (const int column : {1, 2}) {
    MarkerList->SetColumnAlignment(column, platform::TextAlign::Right);
    MarkerList->SetColumnType(column, platform::ListBox::CellKind::TextField);
  }
}

bool MovieWin::MarkerList_CellClick(int, int, int, int) {
  PBMarkerDel->SetEnabled(true);
  return false;
}

bool MovieWin::MarkerList_CellKeyDown(int, int, int, const QString&) {
  setUnchangedSinceLoad = false;
  return false;
}

void MovieWin::MarkerList_CellAction(int row, int column) {
  if (row < 0 || row >= MarkerList->ListCount() || column < 1 || column > 2) return;
  const QString typed = MarkerList->Cell(row, column);
  const QString text = withoutControlCharacters(typed);
  if (text != typed) MarkerList->SetCell(row, column, text);
  // A start is a time whatever was typed; an end may be emptied (an open
  // marker). Both read back from a saved set as they stand.
  if (column == 2 && text.isEmpty()) return;
  MarkerList->SetCell(row, column, qtext(editedTimeText(text.toStdString())));
  if (column == 2 && MarkerList->Cell(row, 2) > MarkerList->Cell(row, 1)) SortList();
}

void MovieWin::MarkerList_CellTextChange(int, int) {}

void MovieWin::MarkerList_DoubleClick() {
  const int row = MarkerList->ListIndex();
  if (row < 0) return;
  PreviewPlayer->SetPosition(timeValue(MarkerList->Cell(row, 1).toStdString()));
}

void MovieWin::PBMarkerIn_Action() {
  const QString start = qtext(timeText(moviePosition()));
  const int count = MarkerList->ListCount();
  if (count == 0) {
    MarkerList->AddRow(QStringLiteral("1"));
    MarkerList->SetCell(0, 1, start);
  } else {
    MarkerList->AddRow(QString::number(count + 1));
    const int added = MarkerList->LastIndex();
    MarkerList->SetCell(added, 1, start);
    // The marker still open above ends where the new one begins.
    if (MarkerList->Cell(added - 1, 2).isEmpty()) MarkerList->SetCell(added - 1, 2, start);
  }
  setUnchangedSinceLoad = false;
  PBEnd->SetEnabled(true);
}

void MovieWin::PBEnd_Action() {
  const int added = MarkerList->LastIndex();
  // After Clear All or deletes at the end the last-added row may be gone.
  if (added < 0 || added >= MarkerList->ListCount()) return;
  const double position = moviePosition();
  const double start = timeValue(MarkerList->Cell(added, 1).toStdString());
  if (!(position > 0 && position > start)) return;
  MarkerList->SetCell(added, 2, qtext(timeText(position)));
  setUnchangedSinceLoad = false;
  PBEnd->SetEnabled(false);
  SortList();
}

void MovieWin::PBMarkerDel_Action() {
  const int selected = MarkerList->ListIndex();
  if (selected < 0) return;
  MarkerList->RemoveRow(selected);
  renumber();
  PBMarkerDel->SetEnabled(false);
  setUnchangedSinceLoad = false;
  PBSaveSet->SetEnabled(true);
}

void MovieWin::PBClearAll_Action() { MarkerList->DeleteAllRows(); }

void MovieWin::sortByStart() {
  MarkerList->SetSortedColumn(1);
  MarkerList->SetColumnSortDirection(1, platform::ListBox::SortDirection::Ascending);
  MarkerList->Sort();
  renumber();
}

void MovieWin::SortList() {
  sortByStart();
  if (MarkerList->ListCount() > 0) MarkerList->SetScrollPosition(0);
}

void MovieWin::PBDetectSilence_Action() {
  MarkerList->DeleteAllRows();
  SilenceWin& finder = SilenceWin::instance();
  finder.SetTitle(Title());
  if (platform::Window* main = openMainWindow()) finder.ShowWithin(*main);
  Close();
}

}  // namespace cutter
