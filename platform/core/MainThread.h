#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// True on the thread that runs the application's event loop.
bool onMainThread();

// Queues work for the main thread and returns at once; the work runs guarded
// (an exception goes to the application's UnhandledException). Returns false
// when no application exists to run it.
bool postToMain(std::function<void()> work);

// Runs work on the main thread and blocks the calling worker until it is done;
// on the main thread it runs directly. An exception thrown by the work is
// rethrown to the caller. Throws RuntimeError when no application exists or the
// application went away before the work ran. The main thread must never wait
// for a worker that may call this (it would wait for itself).
void callOnMain(const std::function<void()>& work);

// callOnMain for work with a result: `int answer = resultOnMain([] { return MsgBox(...); });`
template <class F>
auto resultOnMain(F&& work) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if constexpr (std::is_void_v<R>) {
    callOnMain(std::forward<F>(work));
  } else {
    std::optional<R> result;
    callOnMain([&] { result.emplace(work()); });
    return std::move(*result);
  }
}

}  // namespace platform
