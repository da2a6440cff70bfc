#include "cutter/core/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/mainwindow/OutputNames.h"
#include "cutter/mainwindow/PartExport.h"
#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"

namespace cutter {
namespace {

// Part j of a time split: a full part length, except the last part, which
// ends with the source.
MarkerPart timePart(const SplitJob& job, int j) {
  const double start = job.partLength * j;
  if (j != job.partCount - 1) return {start, job.partLength};
  return {start, job.partLength - (job.partCount * job.partLength - job.movie->Duration())};
}

}  // namespace

void MainWin::SplitThread_Run() { runSplit(false); }

void MainWin::MarkerThread_Run() { runSplit(true); }

// Runs on the split's worker, over the snapshot taken at Make; every step
// that touches the window goes through thread.onMain.
void MainWin::runSplit(bool byMarkers) {
  ThreadClass& thread = byMarkers ? MarkerThread : SplitThread;
  const SplitJob job = job_;
  const auto endWith = [this, &thread](const QString& message) {
    thread.onMain([this, message] {
      if (!message.isEmpty()) platform::MsgBox(message);
      endSplit();
    });
  };
  try {
    if (!job.source) {
      thread.onMain([this] {
        doResetWin();
        endSplit();
      });
      return;
    }
    const platform::MovieTrack* source = firstSoundTrack(*job.movie);
    const std::string extension = "." + job.exportType;
    int written = 0;
    for (int j = 0; j < job.partCount; ++j) {
      const int k = j + 1;
      const platform::FolderItem partMovieFile =
          job.temporaryFolder.Child(TempMovieName(job.prefix, k));
      std::shared_ptr<platform::EditableMovie> part =
          platform::EditableMovie::createMovie(partMovieFile.NativePath());
      if (!part) throw platform::NilObjectException();
      thread.onMain([this, k, count = job.partCount, part] {
        ProgressBar1->SetMaximum(count);
        ProgressBar1->SetValue(k);
        ExportFile = part;
      });
      const MarkerPart range = byMarkers ? markerPart(job.markers, j) : timePart(job, j);
      if (source != nullptr && cutPart(*part, *source, range)) {
        const platform::FolderItem partFile =
            job.folder.Child(PartFileName(job.prefix, k, extension));
        const ExportOutcome outcome = exportPart(partMovieFile, partFile, job.exportType, thread);
        if (outcome.written) ++written;
        thread.Yield();  // a stopped export shows no message
        if (!outcome.message.isEmpty()) {
          thread.onMain([message = outcome.message] { platform::MsgBox(message); });
        }
      }
      App::deltemp(job.temporaryFolder, job.prefix, job.partCount);
      thread.Yield();
    }
    // The count is of the part files actually written.
    thread.onMain([this, written, extension] {
      platform::MsgBox(QString::fromStdString(extension + " file split complete."));
      FileCountField->SetText(QString::fromStdString(platform::Str(written) + " files created."));
      PBMake->SetEnabled(true);
      Refresh();
      doResetWin();
      endSplit();
    });
  } catch (const ThreadStopped&) {
    App::deltemp(job.temporaryFolder, job.prefix, job.partCount);
    throw;
  } catch (const platform::NilObjectException&) {
    endWith(QStringLiteral("Sorry, a Nil object exception occurred."));
  } catch (const platform::OutOfBoundsException&) {
    endWith(QStringLiteral("Sorry, an Out of Bounds exception occurred."));
  } catch (const platform::TypeMismatchException&) {
    endWith(QStringLiteral("Sorry, a type mismatch exception occurred."));
  } catch (const std::exception&) {
    endWith({});
  }
}

}  // namespace cutter
