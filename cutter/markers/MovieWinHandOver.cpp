#include "cutter/markerdata/MarkerSetFile.h"
#include "cutter/markers/MovieWin.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"

namespace cutter {
namespace {

const QString kMarkerSetType = QStringLiteral("text/tab-separated-values");

}  // namespace

void MovieWin::PBClose_Action() {
  ProgramState& app = ProgramState::current();
  app.setMarkerCountHandedOver(MarkerList->ListCount());
  const std::vector<MarkerRow> list = rows();
  for (const MarkerRow& row : list) {
    if (timeValue(row.start) > timeValue(row.end)) {
      platform::MsgBox(
          QString::fromStdString("Sorry, marker " + row.number + " ends before it starts!"));
      return;
    }
  }
  app.setMarkersHandedOver(markerString(list));
  if (MainWindowReach* main = openMainWindowReach()) main->refreshSummary();
  Close();
}

void MovieWin::PBSaveSet_Open() { PBSaveSet->SetEnabled(true); }

void MovieWin::PBOpenSet_Open() { PBOpenSet->SetEnabled(true); }

void MovieWin::PBSaveSet_Action() {
  const MainWindowReach* main = openMainWindowReach();
  const std::string name = main != nullptr ? main->openSourceBaseName() : std::string();
  const platform::FolderItem file =
      platform::GetSaveFolderItem(kMarkerSetType, QString::fromStdString(name + " Marker Set.qmr"));
  if (!file) return;
  if (!writeMarkerSet(file.NativePath(), markerString(rows())))
    platform::MsgBox(QStringLiteral("Sorry, the marker set could not be saved."));
}

void MovieWin::PBOpenSet_Action() {
  const platform::FolderItem file = platform::GetOpenFolderItem(kMarkerSetType);
  if (!file) return;
  // The file is checked before the list is touched: a refused file leaves
  // the markers as they were.
  const MarkerSetContent content = readMarkerSet(file.NativePath());
  if (!content.ok) {
    platform::MsgBox(QString::fromStdString(content.problem));
    return;
  }
  MarkerList->DeleteAllRows();
  setUnchangedSinceLoad = true;
  addRows(content.rows);
}

}  // namespace cutter
