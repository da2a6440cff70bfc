// What the audio window does as a split runs and ends: the bar shows the
// part under way, messages wait for the user, the end resets the window.
#include "cutter/mainwindow/MainWin.h"
#include "cutter/split/MakeMessages.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"

namespace cutter {

SplitEvents MainWin::splitEvents(std::int32_t partCount) {
  SplitEvents events;
  events.partMovieMade = [this, partCount](int n, std::shared_ptr<platform::EditableMovie> part) {
    SplitProgressBar->SetMaximum(partCount);
    SplitProgressBar->SetValue(n);
    exportingPartMovie = std::move(part);
  };
  events.message = [](const QString& message) { platform::MsgBox(message); };
  events.finished = [this, extension = partExtension](int written) {
    // The count is of the part files actually written; a split that wrote
    // none is not complete.
    platform::MsgBox(written > 0 ? QString::fromStdString(extension + " file split complete.")
                                 : nothingWrittenMessage());
    FileCountField->SetText(QString::fromStdString(platform::Str(written) + " files created."));
    PBMake->SetEnabled(true);
    Refresh();
    restoreAfterSplit();
    endSplit();
  };
  events.abandoned = [this](const QString& message) {
    if (!message.isEmpty()) platform::MsgBox(message);
    if (SplitProgressBar->Maximum() == 0) SplitProgressBar->SetMaximum(100);
    restoreAfterSplit();
    endSplit();
  };
  return events;
}

void MainWin::endSplit() {
  splitting_ = false;
  TypeMenu->SetEnabled(true);
  openWaitingFileLater();
}

void MainWin::stopSplit() {
  splitRunner.stop();
  if (!splitting_) return;
  endSplit();
  restoreAfterSplit();
}

}  // namespace cutter
