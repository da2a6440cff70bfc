#include "cutter/mainwindow/MainWin.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Strings.h"

#include <cmath>

namespace cutter {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void MainWin::refreshSummary() {
  ProgramState& app = ProgramState::current();
  const SplitSettings& settings = app.settings().value();
  const bool byTime = settings.splitMode == SplitMode::ByTime;
  // A running split owns the prefix, the part count and the buttons;
  // meanwhile only the summary rows follow the settings.
  if (!byTime) {
    TimeSetField->SetText(QStringLiteral("Split by Marker"));
    if (!splitting_) FileCountField->SetText(QStringLiteral("No Markers Set."));
  } else {
    const double partLength = settings.partLength;
    TimeSetField->SetText(
        text("Every " + platform::Str(partLength) + (partLength == 1 ? " Second." : " Seconds.")));
  }
  if (!splitting_) splitPrefix = settings.filePrefix;

  const bool nameShown = !FilenameField->Text().isEmpty();
  switch (settings.fileNaming) {
    case FileNaming::SourceName:
      FileSetField->SetText(nameShown ? text("Export prefixed '" + sourceBaseName + "'.")
                                      : QStringLiteral("Export prefixed from source."));
      break;
    case FileNaming::CustomPrefix:
      FileSetField->SetText(text("Export prefixed '" + settings.filePrefix + "'."));
      break;
    case FileNaming::NumbersOnly:
      FileSetField->SetText(QStringLiteral("Export numbered only. "));
      break;
  }
  switch (settings.folderChoice) {
    case FolderChoice::BesideSource:
      FoldSetField->SetText(nameShown
                                ? text("Export to source, named '" + sourceBaseName + " Split'.")
                                : QStringLiteral("Export to source, name from source."));
      break;
    case FolderChoice::CustomName:
      FoldSetField->SetText(text("Export to source as '" + settings.folderName + " Split'."));
      break;
    case FolderChoice::Selected:
      FoldSetField->SetText(text("Path: " + settings.folderName));
      break;
  }
  DateSetField->SetText(settings.includeDate ? QStringLiteral("Included")
                                             : QStringLiteral("Not included"));

  if (!sourceMovie) {
    if (!splitting_) FileCountField->SetText({});
  } else if (!splitting_) {
    if (!byTime || sourceFile) showPartCount();
    showViewCaption();
  }
  Refresh();
}

void MainWin::showPartCount() {
  if (const std::optional<std::int32_t> count = partCount()) {
    FileCountField->SetText(partCountText(*count));
    plannedParts = *count;
    PBMake->SetEnabled(true);
    PBMake->SetDefault(true);
    PBView->SetDefault(false);
    PBOpen->SetEnabled(false);
  } else {
    FileCountField->SetText(QStringLiteral("No Markers Set."));
    plannedParts = 0;
    PBMake->SetEnabled(false);
    PBMake->SetDefault(false);
    PBView->SetDefault(true);
  }
}

QString MainWin::partCountText(std::int32_t count) const {
  return text(platform::Str(count) + " ") + TypeMenu->Text() + QStringLiteral(" files required.");
}

std::optional<std::int32_t> MainWin::partCount() const {
  ProgramState& app = ProgramState::current();
  const SplitSettings& settings = app.settings().value();
  if (settings.splitMode == SplitMode::ByMarkers) {
    if (app.markersHandedOver().empty()) return std::nullopt;
    return app.markerCountHandedOver();
  }
  if (!sourceMovie) return std::nullopt;
  return platform::ToInt32(std::ceil(sourceMovie->Duration() / settings.partLength));
}

}  // namespace cutter
