#pragma once

#include "cutter/split/PartExporter.h"
#include "cutter/split/SplitJob.h"
#include "cutter/split/SplitWorker.h"
#include "platform/media/EditableMovie.h"

#include <QString>

#include <functional>
#include <memory>

namespace cutter {

// What a running split tells its window. Each runs on the main thread while
// the worker waits; any of them may be left empty.
struct SplitEvents {
  std::function<void()> started;
  std::function<void(int n)> partBegins;
  std::function<void(int n, std::shared_ptr<platform::EditableMovie> partMovie)> partMovieMade;
  // Part n is over, written or not; its temporary movie is gone.
  std::function<void(int n)> partDone;
  // A message the window shows; the split goes on once it is dismissed.
  std::function<void(const QString& message)> message;
  // Every part was tried; written counts the part files this split wrote.
  std::function<void(int written)> finished;
  // An error ended the split early: its message, empty for kinds that have none.
  std::function<void(const QString& message)> abandoned;
};

// Runs one split at a time on a worker of its own: every N seconds or one
// part per marker, each part cut and written by the part exporter it was
// given, its temporary part movie removed after it. The temporary part
// movies go into the job's temporary folder, or, when that takes no files,
// into a private folder of the split inside the output folder. A part that
// fails for a cause every later part would meet too (the source unreadable
// or changed, the output or temporary folder gone or not writable, the disk
// full, memory run out) abandons the split with one message. The source is checked before
// each part as well, and after each part written: a part written while the
// source changed is removed, as it may hold some of what replaced it. A
// stop (quit, window closed) abandons the part under way and leaves no part
// file of it. However it ends, an output folder the split made is removed
// when it holds nothing.
class SplitRunner {
 public:
  SplitRunner();
  SplitRunner(const SplitRunner&) = delete;
  SplitRunner& operator=(const SplitRunner&) = delete;

  // Main thread. False when no worker could be started.
  bool start(SplitJob job, std::unique_ptr<PartExporter> exporter, SplitEvents events);
  // Main thread: stops a running split and waits for its worker.
  void stop() { worker_.Stop(); }
  bool isRunning() const { return worker_.IsRunning(); }

 private:
  void run();

  // Written on the main thread before the worker starts; the worker takes
  // them as it begins.
  SplitJob job_;
  std::unique_ptr<PartExporter> exporter_;
  SplitEvents events_;
  // Last, so that it stops and joins its worker before the rest goes.
  SplitWorker worker_;
};

}  // namespace cutter
