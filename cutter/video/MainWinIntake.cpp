// Taking in a source: the Open dialog and drops. A file that does not open
// as an editable movie, or holds no picture, is refused; nothing is converted.
#include "cutter/app/App.h"
#include "cutter/naming/SourceNames.h"
#include "cutter/video/MainWin.h"
#include "cutter/videonaming/VideoFileTypes.h"
#include "platform/core/Strings.h"
#include "platform/media/MovieTrack.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"

#include <optional>

namespace cutter::video {
namespace {

bool hasPicture(const platform::Movie& movie) {
  for (int i = 1; i <= movie.TrackCount(); ++i)
    if (movie.Track(i)->isVideo()) return true;
  return false;
}

}  // namespace

void MainWin::PBOpen_Action() {
  if (splitting_) return;  // the running split keeps its source
  platform::OpenDialog dialog;
  dialog.Filter = QString::fromLatin1(kVideoTypes);
  if (const platform::FolderItem file = dialog.ShowModalWithin(*this)) load(file, Intake::Dialog);
  Refresh();
  refreshSummary();
}

void MainWin::openDroppedFile(const platform::FolderItem& file) {
  load(file, Intake::Drop);
  Refresh();
  refreshSummary();
}

MainWin::Opened MainWin::openClip(const platform::FolderItem& file, Intake way) const {
  std::shared_ptr<platform::EditableMovie> movie =
      platform::EditableMovie::openEditableVideo(file.NativePath());
  if (!movie)
    return {nullptr, way == Intake::Dialog ? QStringLiteral("Sorry, there was an error opening the "
                                                            "file. It may contain no media.")
                                           : QStringLiteral("Error opening file")};
  // Sound alone has nothing to split here; better said now than at Make.
  if (!hasPicture(*movie))
    return {nullptr, QStringLiteral("This file has no picture. Quillmark (Video) splits movie "
                                    "files only.")};
  return {std::move(movie), {}};
}

void MainWin::load(const platform::FolderItem& file, Intake way) {
  FilenameField->SetText(QString::fromStdString(file.DisplayName()));
  Opened opened = openClip(file, way);
  if (!opened.movie) {
    refuse(way, opened.refusal);
    return;
  }
  take(file, std::move(opened.movie), way);
}

void MainWin::take(const platform::FolderItem& file, std::shared_ptr<platform::EditableMovie> movie,
                   Intake way) {
  FilenameField->SetText(QString::fromStdString(file.DisplayName()));
  sourceMovie = std::move(movie);
  DurationField->SetText(
      QString::fromStdString(platform::Str(sourceMovie->Duration()) + " seconds."));
  sourceFile = file;
  sourceIdentity = platform::FileIdentity::of(file.NativePath());
  if (const auto extension = extensionFor(TypeMenu->Text().toStdString()))
    partExtension = *extension;
  sourceBaseName = parsedNameFor(file.DisplayName(), fileTypeName(file), way);

  showPartCount();
  PBView->SetEnabled(true);
}

void MainWin::refuse(Intake way, const QString& message) {
  if (way == Intake::Dialog) {
    // Nothing may still point at an earlier source.
    FilenameField->SetText({});
    sourceMovie.reset();
    sourceFile = {};
    DurationField->SetText({});
    PBView->SetEnabled(false);
    PBMake->SetEnabled(false);
  }
  platform::MsgBox(message);
}

}  // namespace cutter::video
