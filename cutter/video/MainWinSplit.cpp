// What the video window does as a split runs and ends: the progress bar and
// units, the part movie under way, the messages and the count at the end.
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"

namespace cutter::video {

SplitEvents MainWin::splitEvents(std::int32_t partCount) {
  SplitEvents events;
  events.started = [this, partCount] { ProgressBar1->SetMaximum(partCount * 100); };
  events.partBegins = [this](int) {
    ExportFile.reset();
    Refresh();
  };
  events.partMovieMade = [this](int, std::shared_ptr<platform::EditableMovie> part) {
    ExportFile = std::move(part);
    Refresh();
  };
  events.partDone = [](int n) { App::instance().makeprogress = 100 * n; };
  events.message = [](const QString& message) { platform::MsgBox(message); };
  events.finished = [this, partCount, extension = fileHandler](int written) {
    finishSplit(written, partCount, extension);
  };
  events.abandoned = [this](const QString& message) { abandonSplit(message); };
  return events;
}

void MainWin::finishSplit(std::int32_t written, std::int32_t planned,
                          const std::string& extension) {
  App& app = App::instance();
  if (planned > 0) {
    // The count is of the part files this split wrote, whatever else the
    // folder holds.
    if (written == planned) {
      ProgressBar1->SetValue(ProgressBar1->Maximum());
      app.makeprogress = ProgressBar1->Maximum();
      platform::MsgBox(QString::fromStdString(extension + " file split complete."));
    } else {
      platform::MsgBox(QStringLiteral(
          "Error! The number of files created is not correct. You may wish to delete them and "
          "try again?"));
    }
    FileCountField->SetText(QString::fromStdString(platform::Str(written) + " files created."));
  }
  Refresh();
  doResetWin();
  endSplit();
  app.alldone = true;
}

void MainWin::abandonSplit(const QString& message) {
  if (!message.isEmpty()) platform::MsgBox(message);
  // Nothing runs any more: the window comes back rather than staying locked.
  doResetWin();
  endSplit();
  App::instance().alldone = true;
}

}  // namespace cutter::video
