#pragma once

#include "platform/media/Movie.h"
#include "platform/media/VideoFrameSource.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// A preview's pictures decoded on a thread of their own, so that the window
// answers while a far jump in a source with distant keyframes is decoded.
// The main thread asks for the picture at a time; the latest ask wins, and
// an ask overtaken while its picture is decoded is given up. Pictures come
// back on the main thread, in order: when the exact one takes a while, the
// nearest one decoded on the way first (again every few hundredths of a
// second while the decoding goes on), then the exact one.
class VideoFrameWorker {
 public:
  struct Picture {
    QImage image;
    double time = -1;    // the movie time the picture starts at
    double asked = -1;   // the time asked for
    QSize box;           // the box it was scaled to fit
    bool exact = false;  // the picture showing at `asked`, not one on the way
  };
  using Delivery = std::function<void(const Picture&)>;
  // While the exact picture is on its way: how long before the nearest one
  // decoded so far shows, and how often it shows after that.
  struct Pacing {
    std::chrono::milliseconds nearestAfter{30};
    std::chrono::milliseconds nearestEvery{60};
  };

  // nullptr when the movie has no timed picture track or its source no
  // longer opens. `deliver` runs on the main thread, never after the worker
  // is gone.
  static std::unique_ptr<VideoFrameWorker> open(const Movie& movie, Delivery deliver);
  static std::unique_ptr<VideoFrameWorker> open(const Movie& movie, Delivery deliver,
                                                Pacing pacing);
  // Gives up the decoding under way and waits for the thread.
  ~VideoFrameWorker();
  VideoFrameWorker(const VideoFrameWorker&) = delete;
  VideoFrameWorker& operator=(const VideoFrameWorker&) = delete;

  QSize displaySize() const { return displaySize_; }

  // The picture showing at `seconds`, scaled to fit `box`; returns at once.
  void ask(double seconds, QSize box);

 private:
  using Clock = std::chrono::steady_clock;
  struct Ask {
    double seconds;
    QSize box;
  };

  VideoFrameWorker(std::unique_ptr<VideoFrameSource> source, Delivery deliver, Pacing pacing);
  void run();
  void decode(const Ask& ask, std::uint64_t generation);
  // Hands a picture to the main thread.
  void post(Picture picture);

  std::unique_ptr<VideoFrameSource> source_;  // the worker's alone once it runs
  QSize displaySize_;
  // Deliveries queued on the main thread hold it weakly: gone with the worker.
  std::shared_ptr<Delivery> deliver_;
  Pacing pacing_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Ask> pending_;                // under mutex_
  bool stopping_ = false;                     // under mutex_
  std::atomic<std::uint64_t> generation_{0};  // bumped by every ask
  // Worker only: when the last picture was posted, and since when the asks
  // have waited for an exact one.
  Clock::time_point lastPosted_;
  std::optional<Clock::time_point> waitingSince_;
  std::thread thread_;
};

}  // namespace platform
