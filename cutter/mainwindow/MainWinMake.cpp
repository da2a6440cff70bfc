#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/mainwindow/MakeMessages.h"
#include "cutter/naming/OutputNames.h"
#include "platform/core/Date.h"
#include "platform/files/SpecialFolders.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cerrno>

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
  const SplitSettings& settings = App::instance().settings().value();
  // A name typed in the settings must not step out of the folder it names.
  for (const std::string* typed :
       {settings.fileNaming == FileNaming::CustomPrefix ? &settings.filePrefix : nullptr,
        settings.folderChoice == FolderChoice::CustomName ? &settings.folderName : nullptr}) {
    if (typed != nullptr && isDotName(*typed)) {
      platform::MsgBox(nameRefusedMessage(*typed));
      ProgressBar1->SetMaximum(100);
      doResetWin();
      return;
    }
  }

  // Refused before any folder is made: a part whose name the file system
  // cannot hold would fail one by one.
  const std::string lastPart =
      PartFileName(partFilePrefix(), std::max(FileCount, 1), "." + TypeMenu->Text().toStdString());
  if (!fitsFileName(lastPart)) {
    platform::MsgBox(nameTooLongMessage(lastPart));
    ProgressBar1->SetMaximum(100);
    doResetWin();
    return;
  }

  const int folderMode = static_cast<int>(settings.folderChoice);
  if (folderMode == 1 || folderMode == 2) {
    const platform::FolderItem parent = Filein.Parent();
    const platform::Date today;
    int number = projects;
    platform::FolderItem folder;
    for (;;) {
      folder = parent.Child(SplitFolderName(folderMode, parsedName, settings.folderName,
                                            settings.includeDate, today, number));
      if (!folder.Exists()) {
        if (folder.CreateAsFolder()) break;
        // Taken between the look and the creation: try the next number.
        if (folder.LastErrorCode() != EEXIST) {
          platform::MsgBox(folderNotCreatedMessage(folder));
          ProgressBar1->SetMaximum(100);
          doResetWin();
          return;
        }
      }
      projects = ++number;
    }
    MakeFiles(folder);
    projects = number + 1;
  } else if (folderMode == 3) {
    const platform::FolderItem folder = platform::GetFolderItem(settings.folderName);
    if (!folder || !folder.Directory()) {
      platform::MsgBox(folderMissingMessage());
      return;
    }
    MakeFiles(folder);
    projects += 1;
  }
}

SplitJob MainWin::snapshotForSplit(const platform::FolderItem& folder) const {
  const App& app = App::instance();
  SplitJob job;
  job.source = Filein;
  job.movie = MovieIn;
  job.exportType = TypeMenu->Text().toStdString();
  job.partCount = partCount().value_or(0);
  job.partLength = App::instance().settings().value().partLength;
  job.folder = folder;
  job.temporaryFolder = platform::TemporaryFolder();
  job.prefix = partFilePrefix();
  job.markers = app.markers;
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
  job_ = snapshotForSplit(folder);
  // The split's opening steps run here, on the main thread, so that no click
  // comes between Make and the split.
  fileHandler = "." + job_.exportType;
  for (platform::PushButton* pushButton : {PBClear, PBView, PBQuit, PBMake}) {
    pushButton->SetEnabled(false);
  }
  FilePrefix = job_.prefix;
  splitting_ = true;
  TypeMenu->SetEnabled(false);
  ThreadClass& thread = App::instance().settings().value().splitMode == SplitMode::ByTime
                            ? SplitThread
                            : MarkerThread;
  if (!thread.Start()) {
    endSplit();
    doResetWin();
  }
}

void MainWin::endSplit() {
  splitting_ = false;
  TypeMenu->SetEnabled(true);
}

void MainWin::stopSplit() {
  SplitThread.Stop();
  MarkerThread.Stop();
  if (!splitting_) return;
  endSplit();
  doResetWin();
}

}  // namespace cutter
