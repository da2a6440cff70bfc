#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/MakeMessages.h"
#include "cutter/split/SoundPartExporter.h"
#include "platform/core/Strings.h"
#include "platform/files/SpecialFolders.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace cutter {
namespace {

const QString kVideoRefused =
    QStringLiteral("This file contains video. Quillmark (Audio) splits sound files only.");

bool hasVideoTrack(const platform::Movie& movie) {
  for (int i = 1; i <= movie.TrackCount(); ++i) {
    if (movie.Track(i)->MediaType() == "vide") return true;
  }
  return false;
}

}  // namespace

void MainWin::PBMake_Action() {
  PBMake->SetEnabled(false);
  ProgressBar1->SetMaximum(0);
  startMake();
}

void MainWin::startMake() {
  if (splitting_ || !MovieIn || !Filein) return;
  if (hasVideoTrack(*MovieIn)) {
    platform::MsgBox(kVideoRefused);
    return;
  }
  const auto refuse = [this](const QString& message) {
    platform::MsgBox(message);
    ProgressBar1->SetMaximum(100);
    doResetWin();
  };
  const OutputSettings settings = outputSettings();
  if (const QString refused = refusedTypedName(settings); !refused.isEmpty()) {
    refuse(refused);
    return;
  }
  // Refused before any folder is made: a part whose name the file system
  // cannot hold would fail one by one.
  const std::string lastPart =
      PartFileName(partFilePrefix(), std::max(FileCount, 1), "." + TypeMenu->Text().toStdString());
  if (!fitsFileName(lastPart)) {
    refuse(nameTooLongMessage(lastPart));
    return;
  }
  const OutputFolder output = chooseOutputFolder(settings, Filein, parsedName, projects);
  if (!output.folder) {
    // A chosen folder that is gone leaves the bar as Make set it.
    if (output.message.isEmpty()) return;
    if (settings.folderMode == 3) {
      platform::MsgBox(output.message);
    } else {
      refuse(output.message);
    }
    return;
  }
  madeOutputFolder_ = output.made;
  MakeFiles(output.folder);
}

OutputSettings MainWin::outputSettings() const {
  const SplitSettings& settings = App::instance().settings().value();
  return {static_cast<int>(settings.fileNaming), settings.filePrefix,
          static_cast<int>(settings.folderChoice), settings.folderName, settings.includeDate};
}

SplitJob MainWin::splitJobFor(const platform::FolderItem& folder) const {
  const App& app = App::instance();
  SplitJob job;
  job.source = Filein;
  job.movie = MovieIn;
  job.byMarkers = app.settings().value().splitMode == SplitMode::ByMarkers;
  job.partCount = partCount().value_or(0);
  job.partLength = app.settings().value().partLength;
  job.markers = app.markers;
  job.folder = folder;
  job.madeFolder = madeOutputFolder_;
  job.temporaryFolder = platform::TemporaryFolder();
  return job;
}

SplitJob MainWin::snapshotForSplit(const platform::FolderItem& folder) const {
  SplitJob job = splitJobFor(folder);
  job.extension = "." + TypeMenu->Text().toStdString();
  job.prefix = partFilePrefix();
  job.partFileName = [prefix = job.prefix, extension = job.extension](int n) {
    return PartFileName(prefix, n, extension);
  };
  return job;
}

std::string MainWin::partFilePrefix() const {
  const SplitSettings& settings = App::instance().settings().value();
  switch (settings.fileNaming) {
    case FileNaming::SourceName:
      return safeNamePart(parsedName);
    case FileNaming::CustomPrefix:
      return safeNamePart(settings.filePrefix);
    case FileNaming::NumbersOnly:
      return {};
  }
  return safeNamePart(FilePrefix);
}

void MainWin::MakeFiles(const platform::FolderItem& folder) {
  if (splitting_) return;
  Host = folder;
  PBSet->SetEnabled(false);
  SplitJob job = snapshotForSplit(folder);
  madeOutputFolder_ = false;
  // The split's opening steps run here, on the main thread, so that no click
  // comes between Make and the split.
  fileHandler = job.extension;
  for (platform::PushButton* pushButton : {PBClear, PBView, PBQuit, PBMake}) {
    pushButton->SetEnabled(false);
  }
  FilePrefix = job.prefix;
  splitting_ = true;
  TypeMenu->SetEnabled(false);
  const std::int32_t partCount = job.partCount;
  if (!splitRunner.start(std::move(job),
                         std::make_unique<SoundPartExporter>(TypeMenu->Text().toStdString()),
                         splitEvents(partCount))) {
    endSplit();
    doResetWin();
  }
}

}  // namespace cutter
