#pragma once

#include "platform/core/Event.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace cutter {

// Thrown inside a worker when its thread was asked to stop; unwinds the Run
// handler to its end. Only SplitWorker catches it.
struct SplitStopped {};

// The thread a split runs on: Run is raised on a worker thread of its own. The worker
// never touches a widget itself; it hands such work to the main thread with
// onMain, which blocks the worker (not the window) until the work is done.
// Stop (main thread) wakes a worker waiting in onMain and makes its next
// Yield or onMain throw SplitStopped; the destructor stops and joins.
class SplitWorker {
 public:
  SplitWorker();
  ~SplitWorker();
  SplitWorker(const SplitWorker&) = delete;
  SplitWorker& operator=(const SplitWorker&) = delete;

  // The body, run on the worker. An exception other than SplitStopped goes to
  // the application's UnhandledException.
  std::function<void()> Run;

  // Starts Run on a new worker. The caller starts a thread again only once
  // its last run no longer waits on the main thread; that run is joined
  // first. False when no worker could be started.
  bool Start();
  bool IsRunning() const { return running_.load(); }

  // Main thread: asks the worker to stop and waits until it has ended.
  void Stop();
  bool StopRequested() const { return channel_->stopped.load(); }

  // Worker: the cooperative yield point; throws SplitStopped once stopped.
  void Yield() const;

  // Worker: runs work on the main thread and waits for it; its result or
  // exception comes back here. Throws SplitStopped when the thread is
  // stopped before the work ran or while waiting; a stopped worker does not
  // wait for work already under way (a message box), so work captures what
  // it needs of the worker by value. On the main thread it runs the work
  // directly.
  template <class F>
  auto onMain(F work) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
      runOnMain(std::function<void()>(std::move(work)));
    } else {
      auto result = std::make_shared<std::optional<R>>();
      runOnMain([result, work = std::move(work)]() mutable { result->emplace(work()); });
      return std::move(**result);
    }
  }

 private:
  // Shared with every call queued for the main thread, so that a call that
  // runs after the thread object went away finds it stopped and does nothing.
  struct Channel {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stopped{false};
  };

  void runOnMain(std::function<void()> work);
  void body();

  std::shared_ptr<Channel> channel_;
  std::thread worker_;
  std::atomic<bool> running_{false};
};

}  // namespace cutter
