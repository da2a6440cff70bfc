#include "platform/media/VideoFrameWorker.h"

#include "platform/core/MainThread.h"

#include <utility>

namespace platform {
std::unique_ptr<VideoFrameWorker> VideoFrameWorker::open(const Movie& movie, Delivery deliver) {
  return open(movie, std::move(deliver), Pacing{});
}

std::unique_ptr<VideoFrameWorker> VideoFrameWorker::open(const Movie& movie, Delivery deliver,
                                                         Pacing pacing) {
  std::unique_ptr<VideoFrameSource> source = VideoFrameSource::open(movie);
  if (!source) return nullptr;
  return std::unique_ptr<VideoFrameWorker>(
      new VideoFrameWorker(std::move(source), std::move(deliver), pacing));
}

// An exact picture quicker than the pacing's first wait shows alone, without
// a nearer one before it that would only flicker.
VideoFrameWorker::VideoFrameWorker(std::unique_ptr<VideoFrameSource> source, Delivery deliver,
                                   Pacing pacing)
    : source_(std::move(source)),
      displaySize_(source_->displaySize()),
      deliver_(std::make_shared<Delivery>(std::move(deliver))),
      pacing_(pacing),
      thread_([this] { run(); }) {}

VideoFrameWorker::~VideoFrameWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ++generation_;
  wake_.notify_one();
  thread_.join();
}

void VideoFrameWorker::ask(double seconds, QSize box) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Ask{seconds, box};
    ++generation_;
  }
  wake_.notify_one();
}

void VideoFrameWorker::run() {
  for (;;) {
    Ask next{};
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      next = *pending_;
      pending_.reset();
      generation = generation_;
    }
    decode(next, generation);
  }
}

void VideoFrameWorker::decode(const Ask& ask, std::uint64_t generation) {
  // Asks overtaken one after the other still show how far the decoding got.
  if (!waitingSince_) waitingSince_ = Clock::now();
  const VideoFrameSource::OnTheWay onTheWay = [&](double pictureTime) {
    const Clock::time_point now = Clock::now();
    if (now - *waitingSince_ >= pacing_.nearestAfter && now - lastPosted_ >= pacing_.nearestEvery)
      post({source_->pictureSoFar(ask.box), pictureTime, ask.seconds, ask.box, false});
    return generation_ == generation;  // overtaken: the next ask goes on from here
  };
  QImage picture = source_->pictureAt(ask.seconds, ask.box, onTheWay);
  if (generation_ != generation) return;
  waitingSince_.reset();
  post({std::move(picture), source_->pictureTime(), ask.seconds, ask.box, true});
}

void VideoFrameWorker::post(Picture picture) {
  lastPosted_ = Clock::now();
  postToMain([deliver = std::weak_ptr<Delivery>(deliver_), picture = std::move(picture)] {
    if (const std::shared_ptr<Delivery> alive = deliver.lock()) (*alive)(picture);
  });
}

}  // namespace platform
