#include "platform/system/StartLooker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

// Looks at most this far apart: a program started amid a burst of starts is
// still found long before it can map a window, and the burst costs a look
// per gap rather than per start.
constexpr int kLongestLookGapMs = 32;
// A round ends after this many looks since a start was last heard.
constexpr int kLooksAfterLastStart = 7;

}  // namespace

StartLooker::StartLooker(int loaderStarts, std::function<pid_t()> newestPid, Calls calls)
    : loaderStarts_(loaderStarts),
      newestPid_(std::move(newestPid)),
      calls_(std::move(calls)),
      stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      thread_(&StartLooker::run, this) {}

StartLooker::~StartLooker() {
  const std::uint64_t one = 1;
  if (::write(stop_.get(), &one, sizeof one) != sizeof one) {
    // An eventfd write fails only at its counter's limit, which already wakes the thread.
  }
  thread_.join();
}

void StartLooker::scanned(const std::function<bool(pid_t)>& examinedIn, bool foundMore) {
  {
    const std::lock_guard lock(startsMutex_);
    starts_.examine(examinedIn);
  }
  if (foundMore) foundMore_ = true;
  scanAsked_ = false;
}

void StartLooker::forget() {
  const std::lock_guard lock(startsMutex_);
  starts_.forget();
}

bool StartLooker::wait(int timeoutMs, bool forStart) {
  pollfd watched[2] = {{stop_.get(), POLLIN, 0}, {loaderStarts_, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(watched, forStart ? 2 : 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    // A queue in error would wake the thread for ever: the looks end there.
    if (forStart && (watched[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    return ready <= 0 || (watched[0].revents & POLLIN) == 0;
  }
}

bool StartLooker::takeStarts() {
  // Only the loaders are marked in this queue: what each event names does not matter.
  char buffer[8192];
  bool any = false;
  while (::read(loaderStarts_, buffer, sizeof buffer) > 0) any = true;
  return any;
}

void StartLooker::run() {
  if (!stop_.valid()) return;
  while (wait(-1, true)) {
    takeStarts();
    calls_.roundBegan();
    int gapMs = 0;
    int looksSinceStart = 0;
    for (;;) {
      if (!wait(gapMs, false)) return;
      if (takeStarts()) looksSinceStart = 0;
      ProgramStarts::Look look;
      {
        const std::lock_guard lock(startsMutex_);
        look = starts_.look(newestPid_());
      }
      if (look.unexamined && !scanAsked_.exchange(true)) calls_.unexamined();
      const bool found = look.changed || looksSinceStart == 0 || foundMore_.exchange(false);
      if (!found || ++looksSinceStart >= kLooksAfterLastStart) break;
      gapMs = std::clamp(2 * gapMs, 1, kLongestLookGapMs);
    }
    calls_.roundEnded();
  }
}

}  // namespace platform
