// From a press of Make to the start of a split thread, the progress timer,
// and the window's reset after a split.
#include "cutter/mainwindow/MakeMessages.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "platform/core/Date.h"
#include "platform/files/SpecialFolders.h"
#include "platform/ui/Dialogs.h"

#include <cerrno>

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
  ProgressBar1->SetMaximum(0);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  startMake();
  if (!splitting_) {
    // Nothing started: the window is idle again at once.
    Timer1.SetMode(platform::Timer::kModeOff);
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetValue(0);
  }
}

void MainWin::startMake() {
  if (splitting_ || !MovieIn || !Filein) return;
  if (!hasPictureTrack(*MovieIn)) {
    platform::MsgBox(QStringLiteral("No tracks found in media."));
    return;
  }
  // A split of no parts has nothing to make.
  if (FileCount <= 0) return;
  const platform::FolderItem folder = outputFolder();
  if (folder) MakeFiles(folder);
}

platform::FolderItem MainWin::outputFolder() {
  const SplitSettings& settings = cutter::App::instance().settings().value();
  // A name typed in the settings must not step out of the folder it names.
  for (const std::string* typed :
       {settings.fileNaming == FileNaming::CustomPrefix ? &settings.filePrefix : nullptr,
        settings.folderChoice == FolderChoice::CustomName ? &settings.folderName : nullptr}) {
    if (typed != nullptr && isDotName(*typed)) {
      platform::MsgBox(nameRefusedMessage(*typed));
      return {};
    }
  }
  const int folderMode = static_cast<int>(settings.folderChoice);
  madeOutputFolder_ = false;
  if (folderMode == 3) {
    const platform::FolderItem chosen = platform::GetFolderItem(settings.folderName);
    if (!chosen || !chosen.Directory()) {
      platform::MsgBox(folderMissingMessage());
      return {};
    }
    projects += 1;
    return chosen;
  }
  if (folderMode != 1 && folderMode != 2) return {};
  // The first number, from projects on, whose name is free beside the source.
  const platform::FolderItem parent = Filein.Parent();
  const platform::Date today;
  for (;; ++projects) {
    platform::FolderItem folder = parent.Child(SplitFolderName(
        folderMode, parsedName, settings.folderName, settings.includeDate, today, projects));
    if (folder.Exists()) continue;
    if (folder.CreateAsFolder()) {
      ++projects;
      madeOutputFolder_ = true;
      return folder;
    }
    // Taken between the look and the creation: the next number.
    if (folder.LastErrorCode() != EEXIST) {
      platform::MsgBox(folderNotCreatedMessage(folder));
      return {};
    }
  }
}

SplitJob MainWin::snapshotForSplit(const platform::FolderItem& folder) const {
  const cutter::App& app = cutter::App::instance();
  SplitJob job;
  job.source = Filein;
  job.movie = MovieIn;
  job.fileHandler = fileHandler;
  job.exporterKey = app.settings().value().splitMode == SplitMode::ByTime
                        ? fileHandler
                        : TypeMenu->Text().toStdString();
  job.partCount = partCount().value_or(0);
  job.partLength = app.settings().value().partLength;
  job.folder = folder;
  job.madeFolder = madeOutputFolder_;
  job.temporaryFolder = platform::TemporaryFolder();
  job.prefix = safeNamePart(partPrefix(static_cast<int>(app.settings().value().fileNaming),
                                       parsedName, app.settings().value().filePrefix)
                                .value_or(FilePrefix));
  job.markers = app.markers;
  job.frameSizeRow = DimensionMenu->ListIndex();
  return job;
}

void MainWin::MakeFiles(const platform::FolderItem& folder) {
  if (splitting_) return;
  App& app = App::instance();
  Host = folder;
  PBSet->SetEnabled(false);
  PBAbout->SetEnabled(false);
  app.alldone = false;
  videoJob_ = snapshotForSplit(folder);
  FilePrefix = videoJob_.prefix;
  // Locked at once rather than at the timer's first tick, so that nothing
  // comes between Make and the split.
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMake, PBClear, PBView, PBQuit, TypeMenu, DimensionMenu}) {
    control->SetEnabled(false);
  }
  splitting_ = true;
  ThreadClass& thread =
      app.settings().value().splitMode == SplitMode::ByTime ? SplitThread : MarkerThread;
  if (!thread.Start()) {
    endSplit();
    doResetWin();
    app.alldone = true;
  }
}

void MainWin::Timer1_Action() {
  const App& app = App::instance();
  if (app.alldone) {
    // The split's end has put the bar back to rest; it stays there.
    Timer1.SetMode(platform::Timer::kModeOff);
    return;
  }
  // The parts done, and the share of the one being exported.
  ProgressBar1->SetValue(app.makeprogress);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBMake, PBClear, PBView, PBQuit, TypeMenu, DimensionMenu}) {
    control->SetEnabled(false);
  }
}

void MainWin::doResetWin() {
  cutter::MainWin::doResetWin();
  TypeMenu->SetEnabled(true);
  DimensionMenu->SetEnabled(true);
  PBAbout->SetEnabled(true);
}

}  // namespace cutter::video
