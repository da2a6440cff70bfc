#include "cutter/split/SplitWorker.h"

#include "platform/core/Guarded.h"
#include "platform/core/MainThread.h"

#include <system_error>

namespace cutter {
namespace {

// One call handed to the main thread. It owns what it needs, so a worker that
// was stopped while the call runs may end without waiting for it.
struct MainCall {
  std::function<void()> work;
  bool done = false;
  std::exception_ptr error;
};

}  // namespace

SplitWorker::SplitWorker() : channel_(std::make_shared<Channel>()) {}

SplitWorker::~SplitWorker() { Stop(); }

bool SplitWorker::Start() {
  // The last run has done all its work on the main thread; at most its return
  // is outstanding.
  if (worker_.joinable()) worker_.join();
  channel_ = std::make_shared<Channel>();
  running_.store(true);
  try {
    worker_ = std::thread([this] { body(); });
  } catch (const std::system_error&) {
    running_.store(false);
    return false;
  }
  return true;
}

void SplitWorker::body() {
  try {
    if (Run) Run();
  } catch (const SplitStopped&) {
    // Asked to stop: the run simply ends.
  } catch (...) {
    platform::reportUnhandled(std::current_exception());
  }
  running_.store(false);
}

void SplitWorker::Stop() {
  {
    std::lock_guard lock(channel_->mutex);
    channel_->stopped.store(true);
  }
  channel_->changed.notify_all();
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void SplitWorker::Yield() const {
  if (channel_->stopped.load()) throw SplitStopped{};
}

void SplitWorker::runOnMain(std::function<void()> work) {
  if (platform::onMainThread()) {
    work();
    return;
  }
  Yield();
  auto call = std::make_shared<MainCall>();
  call->work = std::move(work);
  std::shared_ptr<Channel> channel = channel_;
  const bool posted = platform::postToMain([channel, call] {
    if (channel->stopped.load()) return;
    try {
      call->work();
    } catch (...) {
      call->error = std::current_exception();
    }
    {
      std::lock_guard lock(channel->mutex);
      call->done = true;
    }
    channel->changed.notify_all();
  });
  if (!posted) throw SplitStopped{};
  std::unique_lock lock(channel->mutex);
  channel->changed.wait(lock, [&] { return call->done || channel->stopped.load(); });
  if (!call->done) throw SplitStopped{};
  lock.unlock();
  if (call->error) std::rethrow_exception(call->error);
}

}  // namespace cutter
