#include "cutter/core/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/core/Strings.h"

#include <cmath>

namespace cutter {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void MainWin::UpdateSettings(double partLength) {
  const App& app = App::instance();
  // A running split owns the part length, the prefix, the part count and the
  // buttons; meanwhile only the summary rows follow the settings.
  if (app.splitmode != 0) {
    TimeSetField->SetText(QStringLiteral("Split by Marker"));
    if (!splitting_) FileCountField->SetText(QStringLiteral("No Markers Set."));
  } else {
    if (partLength == 0) partLength = 60;
    if (!splitting_) lengthunit = partLength;
    TimeSetField->SetText(
        text("Every " + platform::Str(partLength) + (partLength == 1 ? " Second." : " Seconds.")));
  }
  if (!splitting_) FilePrefix = app.PrefOutputFileName;

  const bool nameShown = !FilenameField->Text().isEmpty();
  switch (app.PrefOutputFileMode) {
    case 1:
      FileSetField->SetText(nameShown ? text("Export prefixed '" + parsedName + "'.")
                                      : QStringLiteral("Export prefixed from source."));
      break;
    case 2:
      FileSetField->SetText(text("Export prefixed '" + app.PrefOutputFileName + "'."));
      break;
    case 3:
      FileSetField->SetText(QStringLiteral("Export numbered only. "));
      break;
    default:
      break;
  }
  switch (app.PrefOutputFolderMode) {
    case 1:
      FoldSetField->SetText(nameShown ? text("Export to source, named '" + parsedName + " Split'.")
                                      : QStringLiteral("Export to source, name from source."));
      break;
    case 2:
      FoldSetField->SetText(text("Export to source as '" + app.PrefOutputFolderName + " Split'."));
      break;
    case 3:
      FoldSetField->SetText(text("Path: " + app.PrefOutputFolderName));
      break;
    default:
      break;
  }
  DateSetField->SetText(app.PrefDateMode != 0 ? QStringLiteral("Included")
                                              : QStringLiteral("Not included"));

  if (!MovieIn) {
    if (!splitting_) FileCountField->SetText({});
  } else if (!splitting_) {
    const auto showCount = [this](std::int32_t count) {
      FileCountField->SetText(text(platform::Str(count) + " ") + TypeMenu->Text() +
                              QStringLiteral(" files required."));
      FileCount = count;
      PBMake->SetEnabled(true);
      PBMake->SetDefault(true);
      PBView->SetDefault(false);
      PBOpen->SetEnabled(false);
    };
    if (app.splitmode == 1) {
      if (!app.markers.empty()) {
        showCount(app.markerlistcount);
      } else {
        FileCountField->SetText(QStringLiteral("No Markers Set."));
        FileCount = 0;
        PBMake->SetEnabled(false);
        PBMake->SetDefault(false);
        PBView->SetDefault(true);
      }
    } else if (app.splitmode == 0 && Filein && lengthunit != 0) {
      showCount(platform::ToInt32(std::ceil(MovieIn->Duration() / lengthunit)));
    }
    PBView->SetCaption(app.splitmode == 0 ? QStringLiteral("Preview") : QStringLiteral("Markers"));
  }
  Refresh();
}

}  // namespace cutter
