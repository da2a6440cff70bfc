// From a press of Make to the start of a split thread, the progress timer,
// and the window's reset after a split.
#include "cutter/video/MainWin.h"
#include "cutter/videonaming/VideoNames.h"
#include "cutter/videosplit/MoviePartExporter.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/ui/Dialogs.h"

namespace cutter::video {
namespace {

// Pictures are what the video cutter splits.
bool hasPictureTrack(const platform::Movie& movie) {
  for (int i = 1; i <= movie.TrackCount(); ++i) {
    const std::string& type = movie.Track(i)->MediaType();
    if (type == "vide" || type == "MPEG") return true;
  }
  return false;
}

}  // namespace

void MainWin::PBMake_Action() {
  if (splitting_) return;  // one split at a time
  SplitProgressBar->SetMaximum(0);
  ExportProgressTimer.SetMode(platform::Timer::kModeMultiple);
  startSplit();
  if (!splitting_) {
    // Nothing started: the window is idle again at once.
    ExportProgressTimer.SetMode(platform::Timer::kModeOff);
    SplitProgressBar->SetMaximum(100);
    SplitProgressBar->SetValue(0);
  }
}

void MainWin::startSplit() {
  if (splitting_ || !sourceMovie || !sourceFile) return;
  if (!hasPictureTrack(*sourceMovie)) {
    platform::MsgBox(QStringLiteral("No tracks found in media."));
    return;
  }
  // A split of no parts has nothing to make.
  if (plannedParts <= 0) return;
  if (const QString refused = markersPastSourceEnd(); !refused.isEmpty()) {
    platform::MsgBox(refused);
    return;
  }
  const platform::FolderItem folder = outputFolder();
  if (folder) splitInto(folder);
}

platform::FolderItem MainWin::outputFolder() {
  const SplitSettings& settings = ProgramState::current().settings().value();
  QString message = refusedTypedName(settings);
  OutputFolder output;
  if (message.isEmpty()) {
    output = chooseOutputFolder(settings, sourceFile, sourceBaseName, nextFolderNumber);
    message = output.message;
  }
  if (!message.isEmpty()) platform::MsgBox(message);
  madeOutputFolder_ = output.made;
  return output.folder;
}

void MainWin::splitInto(const platform::FolderItem& folder) {
  if (splitting_) return;
  splitFolder = folder;
  PBSettings->SetEnabled(false);
  PBAbout->SetEnabled(false);
  splitEnded = false;
  // The video parts join a prefix to the number with "_".
  SplitJob job = splitJobFor(folder, partExtension, "_", &PartFileName);
  madeOutputFolder_ = false;
  splitPrefix = job.prefix;
  // Locked at once rather than at the timer's first tick, so that nothing
  // comes between Make and the split.
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMake, PBClear, PBView, PBQuit, TypeMenu, DimensionMenu}) {
    control->SetEnabled(false);
  }
  splitting_ = true;
  // The time split keys the exporter table by the extension, the marker
  // split by the menu text.
  std::string exporterKey = job.byMarkers ? TypeMenu->Text().toStdString() : partExtension;
  const std::int32_t partCount = job.partCount;
  auto exporter =
      std::make_unique<MoviePartExporter>(std::move(exporterKey), DimensionMenu->ListIndex(),
                                          [this](std::int32_t units) { exportProgress = units; });
  if (!splitRunner.start(std::move(job), std::move(exporter), splitEvents(partCount))) {
    endSplit();
    restoreAfterSplit();
    splitEnded = true;
  }
}

void MainWin::ExportProgressTimer_Action() {
  if (splitEnded) {
    // The split's end has put the bar back to rest; it stays there.
    ExportProgressTimer.SetMode(platform::Timer::kModeOff);
    return;
  }
  // The parts done, and the share of the one being exported.
  SplitProgressBar->SetValue(exportProgress);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMake, PBClear, PBView, PBQuit, TypeMenu, DimensionMenu}) {
    control->SetEnabled(false);
  }
}

void MainWin::restoreAfterSplit() {
  cutter::MainWin::restoreAfterSplit();
  TypeMenu->SetEnabled(true);
  DimensionMenu->SetEnabled(true);
  PBAbout->SetEnabled(true);
}

}  // namespace cutter::video
