// What the video window does as a split runs and ends: the progress bar and
// units, the part movie under way, the messages and the count at the end.
#include "cutter/split/MakeMessages.h"
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"

namespace cutter::video {

SplitEvents MainWin::splitEvents(std::int32_t partCount) {
  SplitEvents events;
  events.started = [this, partCount] { SplitProgressBar->SetMaximum(partCount * 100); };
  events.partBegins = [this](int) {
    exportingPartMovie.reset();
    Refresh();
  };
  events.partMovieMade = [this](int, std::shared_ptr<platform::EditableMovie> part) {
    exportingPartMovie = std::move(part);
    Refresh();
  };
  events.partDone = [this](int n) { exportProgress = 100 * n; };
  events.message = [](const QString& message) { platform::MsgBox(message); };
  events.finished = [this, partCount, extension = partExtension](int written) {
    finishSplit(written, partCount, extension);
  };
  events.abandoned = [this](const QString& message) { abandonSplit(message); };
  return events;
}

void MainWin::finishSplit(std::int32_t written, std::int32_t planned,
                          const std::string& extension) {
  if (planned > 0) {
    // The count is of the part files this split wrote, whatever else the
    // folder holds.
    if (written == 0) {
      platform::MsgBox(nothingWrittenMessage());
    } else if (written == planned) {
      SplitProgressBar->SetValue(SplitProgressBar->Maximum());
      exportProgress = SplitProgressBar->Maximum();
      platform::MsgBox(QString::fromStdString(extension + " file split complete."));
    } else {
      platform::MsgBox(QStringLiteral(
          "Error! The number of files created is not correct. You may wish to delete them and "
          "try again?"));
    }
    FileCountField->SetText(QString::fromStdString(platform::Str(written) + " files created."));
  }
  Refresh();
  restoreAfterSplit();
  endSplit();
  splitEnded = true;
}

void MainWin::abandonSplit(const QString& message) {
  if (!message.isEmpty()) platform::MsgBox(message);
  // Nothing runs any more: the window comes back rather than staying locked.
  restoreAfterSplit();
  endSplit();
  splitEnded = true;
}

}  // namespace cutter::video
