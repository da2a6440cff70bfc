#include "cutter/split/SplitRunner.h"

#include "cutter/naming/OutputNames.h"
#include "cutter/split/MakeMessages.h"
#include "cutter/split/PartMovieFolder.h"
#include "cutter/split/TemporaryPartMovie.h"
#include "cutter/split/WholeSplitFailure.h"
#include "platform/core/Errors.h"
#include "platform/media/MediaError.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace cutter {
namespace {

// Part n of a time split, placed by the loop turn j: a full part length,
// except the last part, which ends with the source.
MarkerPart timePart(const SplitJob& job, int j, int n) {
  const double start = job.partLength * j;
  if (n != job.partCount) return {start, job.partLength};
  return {start, job.partLength - (job.partCount * job.partLength - job.movie->Duration())};
}

// What the split says of an error that stopped it; nothing for kinds it
// does not name.
QString guardMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::NilObjectException&) {
    return QStringLiteral("Sorry, a Nil object exception occurred.");
  } catch (const platform::OutOfBoundsException&) {
    return QStringLiteral("Sorry, an Out of Bounds exception occurred.");
  } catch (const platform::TypeMismatchException&) {
    return QStringLiteral("Sorry, a type mismatch exception occurred.");
  } catch (const std::bad_alloc&) {
    return outOfMemoryMessage();
  } catch (...) {
    return {};
  }
}

// A failure that every remaining part would meet alike; ends the split with
// its one message.
struct SplitBlocked {
  QString message;
};

// Throws SplitBlocked when what made a part fail will fail the rest too.
void stopIfWholeSplitFails(const SplitJob& job, int partError) {
  if (QString message = wholeSplitFailure(job, partError); !message.isEmpty())
    throw SplitBlocked{std::move(message)};
}

// Throws SplitBlocked when the source is gone, unreadable or changed.
void stopIfSourceFails(const SplitJob& job) {
  if (QString message = sourceFailure(job); !message.isEmpty())
    throw SplitBlocked{std::move(message)};
}

// A part written while its source changed may hold some of what replaced
// it: the part goes and the split stops. A source moved or deleted is still
// the file read, so its part stays whole.
void dropIfSourceChanged(const SplitJob& job, platform::FolderItem partFile) {
  if (!sourceChanged(job)) return;
  partFile.Delete();
  throw SplitBlocked{sourceChangedMessage(job.source)};
}

// Why no folder for the temporary part movies could be made in the output
// folder, the temporary folder taking no files either.
QString noPartMovieFolder(const SplitJob& job, int error) {
  if (QString message =
          wholeSplitFailure(job, platform::code(platform::mediaErrorFromErrno(error)));
      !message.isEmpty())
    return message;
  return outputFolderNotWritableMessage(job.folder);
}

// A folder the split made and left empty goes; one holding anything stays,
// as removing it fails.
void removeEmptyMadeFolder(const SplitJob& job) {
  if (!job.madeFolder) return;
  std::error_code ignored;
  std::filesystem::remove(job.folder.NativePath(), ignored);
}

}  // namespace

SplitRunner::SplitRunner() {
  worker_.Run = [this] { run(); };
}

bool SplitRunner::start(SplitJob job, std::unique_ptr<PartExporter> exporter, SplitEvents events) {
  job_ = std::move(job);
  exporter_ = std::move(exporter);
  events_ = std::move(events);
  return worker_.Start();
}

// On the worker; every step that touches the window goes through onMain.
// What the main thread runs holds copies: a stop leaves a message box
// open behind the worker that has ended.
void SplitRunner::run() {
  SplitJob job = job_;
  const std::unique_ptr<PartExporter> exporter = std::move(exporter_);
  const SplitEvents events = events_;
  const auto tell = [this](const std::function<void()>& work) { worker_.onMain(work); };
  const auto say = [&](const QString& message) {
    if (events.message && !message.isEmpty())
      tell([said = events.message, message] { said(message); });
  };
  int n = 1;  // the part under way, whose temporary movie a stop or an error leaves
  std::optional<PartMovieFolder> partMovies;
  // However the split ends: the part under way leaves no temporary movie,
  // a folder made for them goes, and so does an output folder left empty.
  const auto leave = [&] {
    removeTemporaryPartMovie(job.temporaryFolder, job.prefix, n);
    if (partMovies) partMovies->remove();
    removeEmptyMadeFolder(job);
  };
  try {
    if (events.started) tell(events.started);
    if (!job.source) {
      if (events.abandoned) tell([abandoned = events.abandoned] { abandoned({}); });
      return;
    }
    partMovies.emplace(job.temporaryFolder, job.folder);
    if (!partMovies->folder()) throw SplitBlocked{noPartMovieFolder(job, partMovies->error())};
    job.temporaryFolder = partMovies->folder();
    exporter->prepare(job);
    int written = 0;
    for (int j = 0; j < job.partCount; ++j) {
      stopIfSourceFails(job);
      if (events.partBegins) tell([begins = events.partBegins, n] { begins(n); });
      PartOrder order;
      order.number = n;
      order.partFile = job.folder.Child(job.partFileName(n));
      order.temporaryMovie = job.temporaryFolder.Child(TempMovieName(job.prefix, n));
      if (!order.temporaryMovie || !order.partFile) {
        say(QStringLiteral("Error creating a movie file!"));
        break;
      }
      order.range = job.byMarkers ? markerPart(job.markers, n - 1) : timePart(job, j, n);
      if (j + 1 < job.partCount)
        order.next = job.byMarkers ? markerPart(job.markers, n) : timePart(job, j + 1, n + 1);
      order.movieMade = [&](std::shared_ptr<platform::EditableMovie> part) {
        if (events.partMovieMade) tell([made = events.partMovieMade, n, part] { made(n, part); });
      };
      PartResult result;
      try {
        result = exporter->makePart(order, worker_);
      } catch (const SplitStopped&) {
        throw;
      } catch (...) {
        worker_.Yield();  // a stopped part shows no message
        stopIfWholeSplitFails(job, 0);
        throw;
      }
      worker_.Yield();  // a stopped part shows no message
      if (result.kind == PartResult::Kind::Written) {
        dropIfSourceChanged(job, order.partFile);
      } else {
        stopIfWholeSplitFails(job, result.error);
      }
      if (result.kind == PartResult::Kind::NoMovie) {
        removeTemporaryPartMovie(job.temporaryFolder, job.prefix, n);
        say(result.message);
        worker_.Yield();
        continue;
      }
      if (result.kind == PartResult::Kind::Written) ++written;
      say(result.message);
      removeTemporaryPartMovie(job.temporaryFolder, job.prefix, n);
      if (events.partDone) tell([done = events.partDone, n] { done(n); });
      ++n;
      worker_.Yield();
    }
    partMovies->remove();
    removeEmptyMadeFolder(job);
    if (events.finished) tell([finished = events.finished, written] { finished(written); });
  } catch (const SplitStopped&) {
    leave();
    throw;
  } catch (const SplitBlocked& blocked) {
    leave();
    if (events.abandoned)
      tell([abandoned = events.abandoned, message = blocked.message] { abandoned(message); });
  } catch (...) {
    leave();
    const QString message = guardMessage(std::current_exception());
    if (events.abandoned) tell([abandoned = events.abandoned, message] { abandoned(message); });
  }
}

}  // namespace cutter
