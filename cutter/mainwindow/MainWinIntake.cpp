#include "cutter/mainwindow/ConvertedCopy.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/naming/SourceNames.h"
#include "platform/core/MainThread.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"

#include <QPointer>

namespace cutter {

bool MainWin::loadSource(const platform::FolderItem& file) {
  FilenameField->SetText(QString::fromStdString(file.DisplayName()));
  sourceMovie = platform::EditableMovie::openEditable(file.NativePath());
  if (!sourceMovie) return false;
  showSource(file);
  return true;
}

void MainWin::showSource(const platform::FolderItem& file) {
  DurationField->SetText(
      QString::fromStdString(platform::Str(sourceMovie->Duration()) + " seconds."));
  sourceFile = file;
  sourceIdentity = platform::FileIdentity::of(file.NativePath());
  sourceBaseName = parsedNameFor(file.DisplayName(), fileTypeName(file));
  PBView->SetEnabled(true);
}

void MainWin::resetForNewSource() {
  plannedParts = 0;
  for (platform::EditField* field : {FileCountField, FilenameField, DurationField}) {
    field->SetText({});
  }
  PBOpen->SetEnabled(true);
  PBView->SetEnabled(false);
  PBMake->SetEnabled(false);
  SplitProgressBar->SetMaximum(100);
  SplitProgressBar->SetValue(0);
  Refresh();
}

void MainWin::PBOpen_Action() {
  if (splitting_) return;  // the running split keeps its source
  platform::OpenDialog dialog;
  dialog.Filter = QStringLiteral("audio/aiff;audio/wav;audio/x-sd2");
  const platform::FolderItem file = dialog.ShowModalWithin(*this);
  if (file && !splitting_ && !loadSource(file)) {
    platform::MsgBox(QStringLiteral("Error opening file"));
    // No source is loaded now: nothing may still point at an earlier one.
    sourceFile = {};
    DurationField->SetText({});
    PBView->SetEnabled(false);
    PBMake->SetEnabled(false);
  }
  Refresh();
  refreshSummary();
}

void MainWin::openSource(const platform::FolderItem& file) {
  if (splitting_) return;
  std::shared_ptr<platform::EditableMovie> movie =
      platform::EditableMovie::openEditable(file.NativePath());
  if (!movie) {
    // Refused before anything changed: the loaded source and its summary stay.
    platform::MsgBox(QStringLiteral("Error opening file"));
    return;
  }
  FilenameField->SetText(QString::fromStdString(file.DisplayName()));
  sourceMovie = std::move(movie);
  showSource(file);
  Refresh();
  refreshSummary();
}

void MainWin::MainWin_DropObject(const platform::FolderItem& file) {
  // A running split keeps its source; and of one drag only the first file
  // counts: the later ones arrive before the posted load runs.
  if (splitting_ || dropPending_) return;
  dropPending_ = true;
  platform::postToMain([self = QPointer<MainWin>(this), file] {
    if (self.isNull() || self->IsClosed()) return;
    self->dropPending_ = false;
    if (self->splitting_) return;
    self->resetForNewSource();
    self->sourceFile = {};
    self->sourceMovie.reset();
    if (file) self->openDroppedFile(file);
  });
}

void MainWin::openDroppedFile(const platform::FolderItem& file) {
  if (!file) {
    platform::MsgBox(QStringLiteral("Error opening file"));
  } else if (!loadSource(file)) {
    if (convertedCopy_ && file == convertedCopy_) {
      // A file is converted at most once per drop.
      convertedCopy_ = {};
      platform::MsgBox(QStringLiteral("Could not convert file!"));
      clearSource();
    } else {
      openConvertedCopy(file);
    }
  }
  Refresh();
  refreshSummary();
}

void MainWin::openConvertedCopy(const platform::FolderItem& file) {
  resetForNewSource();
  ConvertedCopy copy(file);
  if (copy.ok()) {
    for (const char* extension : ConvertedCopy::kExtensions) {
      if (!copy.renameWithExtension(extension)) continue;
      if (platform::Movie::open(copy.current().NativePath())) {
        convertedCopy_ = copy.current();
        openDroppedFile(convertedCopy_);
        convertedCopy_ = {};
        return;
      }
      if (!copy.renameBack()) break;
    }
  }
  platform::MsgBox(QStringLiteral("Could not convert file!"));
  clearSource();
}

}  // namespace cutter
