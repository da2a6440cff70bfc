// The time-split and marker-split threads. Each runs on a worker over the
// snapshot taken at Make; every step that touches the window goes through
// thread.onMain, and message boxes there hold the worker until dismissed.
#include "cutter/naming/OutputNames.h"
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "cutter/video/PartExport.h"
#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/media/DecoderShelf.h"
#include "platform/ui/Dialogs.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace cutter::video {
namespace {

// Part n of N of a time split, placed by the loop turn j: a full part length,
// except part N, which ends with the source.
MarkerPart timePart(const SplitJob& job, int j, int n) {
  const double start = job.partLength * j;
  if (n != job.partCount) return {start, job.partLength};
  return {start, job.partLength - (job.partLength * job.partCount - job.movie->Duration())};
}

// What the split's guard says of an error that stopped it; nothing for
// kinds it does not name.
QString guardMessage(const std::exception& error) {
  if (dynamic_cast<const platform::NilObjectException*>(&error) != nullptr)
    return QStringLiteral("Sorry, a Nil object exception occurred.");
  if (dynamic_cast<const platform::OutOfBoundsException*>(&error) != nullptr)
    return QStringLiteral("Sorry, an Out of Bounds exception occurred.");
  if (dynamic_cast<const platform::TypeMismatchException*>(&error) != nullptr)
    return QStringLiteral("Sorry, a type mismatch exception occurred.");
  return {};
}

}  // namespace

void MainWin::SplitThread_Run() { runSplit(false); }

void MainWin::MarkerThread_Run() { runSplit(true); }

void MainWin::runSplit(bool byMarkers) {
  ThreadClass& thread = byMarkers ? MarkerThread : SplitThread;
  const SplitJob job = videoJob_;
  App& app = App::instance();
  const auto say = [&thread](const QString& message) {
    thread.onMain([message] { platform::MsgBox(message); });
  };
  try {
    thread.onMain([this, count = job.partCount] { ProgressBar1->SetMaximum(count * 100); });
    if (!job.source) {
      thread.onMain([this] { finishSplit(0, 0, {}); });
      return;
    }
    const auto frameSize = frameSizeFor(job.frameSizeRow, *job.movie);
    if (!frameSize) throw platform::NilObjectException();
    std::int32_t written = 0;
    int n = 1;
    const auto decoders = std::make_shared<platform::DecoderShelf>();
    for (int j = 0; j < job.partCount; ++j) {
      thread.onMain([this] {
        ExportFile.reset();
        Refresh();
      });
      const platform::FolderItem partFile =
          job.folder.Child(PartFileName(job.prefix, n, job.fileHandler));
      const platform::FolderItem tempFile = job.temporaryFolder.Child(TempMovieName(job.prefix, n));
      if (!tempFile || !partFile) {
        say(QStringLiteral("Error creating a movie file!"));
        break;
      }
      std::shared_ptr<platform::EditableMovie> part =
          platform::EditableMovie::createMovie(tempFile.NativePath());
      if (part) thread.onMain([this, part] { ExportFile = part; });
      const MarkerPart range = byMarkers ? markerPart(job.markers, n - 1) : timePart(job, j, n);
      if (part) copyTracks(*part, *job.movie, range, *frameSize, [&thread] { thread.Yield(); });
      app.qprog = 100 * (n - 1);
      const std::unique_ptr<platform::Movie> partMovie =
          part && part->CommitChanges()
              ? platform::EditableMovie::openAsMovie(tempFile.NativePath())
              : nullptr;
      if (!partMovie) {
        // The part's number goes to the next part.
        App::deltempPart(job.temporaryFolder, job.prefix, n);
        say(QStringLiteral("Error creating movie container."));
        thread.Yield();
        continue;
      }
      thread.onMain([this] { Refresh(); });
      const ExportOutcome outcome =
          exportPart(*partMovie, partFile, job.exporterKey, thread, decoders);
      thread.Yield();  // a stopped export shows no message
      if (outcome.written) ++written;
      if (!outcome.message.isEmpty()) say(outcome.message);
      App::deltempPart(job.temporaryFolder, job.prefix, n);
      app.makeprogress = 100 * n;
      app.qprog = 100 * n;
      ++n;
      thread.Yield();
    }
    thread.onMain([this, written, count = job.partCount, extension = job.fileHandler] {
      finishSplit(written, count, extension);
    });
  } catch (const ThreadStopped&) {
    App::deltemp(job.temporaryFolder, job.prefix, job.partCount);
    // The folder this split made goes too when it holds nothing (removing a
    // folder that holds anything fails and leaves it).
    if (job.madeFolder) {
      std::error_code ignored;
      std::filesystem::remove(job.folder.NativePath(), ignored);
    }
    throw;
  } catch (const std::exception& error) {
    App::deltemp(job.temporaryFolder, job.prefix, job.partCount);
    thread.onMain([this, message = guardMessage(error)] { abandonSplit(message); });
  }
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
