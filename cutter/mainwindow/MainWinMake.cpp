#include "cutter/mainwindow/MainWin.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/MakeMessages.h"
#include "cutter/split/MarkersPastEnd.h"
#include "cutter/split/SoundOutputTypes.h"
#include "cutter/split/SoundPartExporter.h"
#include "cutter/windowbase/ProgramState.h"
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
  SplitProgressBar->SetMaximum(0);
  startSplit();
}

void MainWin::startSplit() {
  if (splitting_ || !sourceMovie || !sourceFile) return;
  if (hasVideoTrack(*sourceMovie)) {
    platform::MsgBox(kVideoRefused);
    return;
  }
  const auto refuse = [this](const QString& message) {
    platform::MsgBox(message);
    SplitProgressBar->SetMaximum(100);
    restoreAfterSplit();
  };
  const SplitSettings& settings = ProgramState::current().settings().value();
  if (const QString refused = refusedTypedName(settings); !refused.isEmpty()) {
    refuse(refused);
    return;
  }
  if (const QString refused = markersPastSourceEnd(); !refused.isEmpty()) {
    refuse(refused);
    return;
  }
  // Refused before any folder is made: a part whose name the file system
  // cannot hold would fail one by one.
  const std::string lastPart =
      PartFileName(partPrefix(settings.fileNaming, sourceBaseName, settings.filePrefix),
                   std::max(plannedParts, 1), chosenTypeExtension());
  if (!fitsFileName(lastPart)) {
    refuse(nameTooLongMessage(lastPart));
    return;
  }
  const OutputFolder output =
      chooseOutputFolder(settings, sourceFile, sourceBaseName, nextFolderNumber);
  if (!output.folder) {
    // A chosen folder that is gone leaves the bar as Make set it.
    if (output.message.isEmpty()) return;
    if (output.message == folderMissingMessage()) {
      platform::MsgBox(output.message);
    } else {
      refuse(output.message);
    }
    return;
  }
  madeOutputFolder_ = output.made;
  splitInto(output.folder);
}

QString MainWin::markersPastSourceEnd() const {
  ProgramState& app = ProgramState::current();
  if (app.settings().value().splitMode != SplitMode::ByMarkers || !sourceMovie) return {};
  return markersPastEnd(app.markersHandedOver(), partCount().value_or(0), sourceMovie->Duration());
}

std::string MainWin::chosenTypeExtension() const {
  const SoundOutputRow* row = soundOutputFor(TypeMenu->Text().toStdString());
  return row != nullptr ? std::string(row->extension) : std::string();
}

SplitJob MainWin::splitJobFor(const platform::FolderItem& folder, const std::string& extension,
                              std::string_view joint, PartNamer partName) const {
  ProgramState& app = ProgramState::current();
  const SplitSettings& settings = app.settings().value();
  SplitJob job;
  job.source = sourceFile;
  job.sourceIdentity = sourceIdentity;
  job.movie = sourceMovie;
  job.byMarkers = settings.splitMode == SplitMode::ByMarkers;
  job.partCount = partCount().value_or(0);
  job.partLength = settings.partLength;
  job.markers = app.markersHandedOver();
  job.folder = folder;
  job.madeFolder = madeOutputFolder_;
  job.temporaryFolder = platform::TemporaryFolder();
  job.extension = extension;
  job.prefix = partPrefix(settings.fileNaming, sourceBaseName, settings.filePrefix);
  if (settings.fileNaming != FileNaming::NumbersOnly) job.prefix += joint;
  job.partFileName = [prefix = job.prefix, extension, partName](int n) {
    return partName(prefix, n, extension);
  };
  return job;
}

void MainWin::splitInto(const platform::FolderItem& folder) {
  if (splitting_) return;
  splitFolder = folder;
  PBSettings->SetEnabled(false);
  SplitJob job = splitJobFor(folder, chosenTypeExtension(), "", &PartFileName);
  madeOutputFolder_ = false;
  // The split's opening steps run here, on the main thread, so that no click
  // comes between Make and the split.
  partExtension = job.extension;
  for (platform::PushButton* pushButton : {PBClear, PBView, PBQuit, PBMake}) {
    pushButton->SetEnabled(false);
  }
  splitPrefix = job.prefix;
  splitting_ = true;
  TypeMenu->SetEnabled(false);
  const std::int32_t partCount = job.partCount;
  if (!splitRunner.start(std::move(job),
                         std::make_unique<SoundPartExporter>(TypeMenu->Text().toStdString()),
                         splitEvents(partCount))) {
    endSplit();
    restoreAfterSplit();
  }
}

}  // namespace cutter
