#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/mainwindow/PartExport.h"
#include "cutter/naming/OutputNames.h"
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
  int k = 0;  // the part under way, whose temporary movie an error leaves
  // Whatever ends the split early, its temporary movie goes and the window
  // comes back: the message, then the reset.
  const auto endWith = [this, &thread, &job, &k](const QString& message) {
    App::deltempPart(job.temporaryFolder, job.prefix, k);
    thread.onMain([this, message] {
      if (!message.isEmpty()) platform::MsgBox(message);
      if (ProgressBar1->Maximum() == 0) ProgressBar1->SetMaximum(100);
      doResetWin();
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
    const bool direct = source != nullptr && copiesWithoutConverting(*source);
    const std::string extension = "." + job.exportType;
    int written = 0;
    for (int j = 0; j < job.partCount; ++j) {
      k = j + 1;
      const platform::FolderItem partMovieFile =
          job.temporaryFolder.Child(TempMovieName(job.prefix, k));
      std::shared_ptr<platform::EditableMovie> part =
          direct ? platform::EditableMovie::newMovie()
                 : platform::EditableMovie::createMovie(partMovieFile.NativePath());
      if (!part) throw platform::NilObjectException();
      thread.onMain([this, k, count = job.partCount, part] {
        ProgressBar1->SetMaximum(count);
        ProgressBar1->SetValue(k);
        ExportFile = part;
      });
      const MarkerPart range = byMarkers ? markerPart(job.markers, j) : timePart(job, j);
      if (source != nullptr && cutPart(*part, *source, range) &&
          (direct || part->CommitChanges())) {
        // A part that is converted is read back from its saved movie, which
        // also checks that the source still holds it.
        const std::shared_ptr<const platform::Movie> movie =
            direct ? std::shared_ptr<const platform::Movie>(part)
                   : platform::EditableMovie::openAsMovie(partMovieFile.NativePath());
        if (!movie) throw platform::NilObjectException();
        const platform::FolderItem partFile =
            job.folder.Child(PartFileName(job.prefix, k, extension));
        const ExportOutcome outcome = exportPart(*movie, partFile, job.exportType, thread);
        if (outcome.written) ++written;
        thread.Yield();  // a stopped export shows no message
        if (!outcome.message.isEmpty()) {
          thread.onMain([message = outcome.message] { platform::MsgBox(message); });
        }
      }
      App::deltempPart(job.temporaryFolder, job.prefix, k);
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
    App::deltempPart(job.temporaryFolder, job.prefix, k);
    throw;
  } catch (const platform::NilObjectException&) {
    endWith(QStringLiteral("Sorry, a Nil object exception occurred."));
  } catch (const platform::OutOfBoundsException&) {
    endWith(QStringLiteral("Sorry, an Out of Bounds exception occurred."));
  } catch (const platform::TypeMismatchException&) {
    endWith(QStringLiteral("Sorry, a type mismatch exception occurred."));
  } catch (...) {
    endWith({});
  }
}

}  // namespace cutter
