#include "platform/media/MoviePlayer.h"

#include "platform/media/MoviePlayerOutput.h"
#include "platform/media/Resampler.h"
#include "platform/media/TrackSampleReader.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

// How often the player's own timer lets it work while playing.
constexpr int kPollMilliseconds = 20;
// How far ahead of the clock the device is fed.
constexpr double kLeadSeconds = 0.1;
// The most frames decoded for the device at once.
constexpr std::int64_t kFeedFrames = 4096;

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The first sound track, counted from 1; 0 when there is none.
int firstSoundTrack(const Movie& movie) {
  for (int index = 1; index <= movie.TrackCount(); ++index) {
    if (movie.Track(index)->isSound()) return index;
  }
  return 0;
}

}  // namespace

MoviePlayer::MoviePlayer() : clock_(&steadySeconds) {
  poller_.SetPeriod(kPollMilliseconds);
  poller_.Action = [this] { Poll(); };
}

MoviePlayer::~MoviePlayer() = default;

double MoviePlayer::duration() const { return movie_ ? movie_->Duration() : 0.0; }

void MoviePlayer::SetMovie(std::shared_ptr<const Movie> movie) {
  Stop();
  stopSound();
  output_.reset();
  resampler_.reset();
  samples_.reset();
  movie_ = std::move(movie);
  anchorPosition_ = 0;
}

double MoviePlayer::Position() const {
  double position = anchorPosition_;
  if (rate_ != 0) position += (now() - anchorTime_) * rate_;
  return std::clamp(position, 0.0, duration());
}

void MoviePlayer::SetPosition(double seconds) {
  if (!std::isfinite(seconds)) return;
  anchorPosition_ = std::clamp(seconds, 0.0, duration());
  anchorTime_ = now();
  if (rate_ != 0) startSound();
}

void MoviePlayer::anchor() {
  anchorPosition_ = Position();
  anchorTime_ = now();
}

void MoviePlayer::SetRate(double rate) {
  if (!movie_ || !std::isfinite(rate)) return;
  if (rate <= 0) {
    Stop();
    return;
  }
  const bool starting = rate_ == 0;
  if (starting && IsMovieDone()) anchorPosition_ = 0;
  anchor();
  rate_ = rate;
  startSound();
  if (starting) {
    poller_.SetMode(Timer::kModeMultiple);
    Started();
  }
}

void MoviePlayer::Play() {
  if (rate_ == 0) SetRate(1.0);
}

void MoviePlayer::Stop() {
  if (rate_ == 0) return;
  anchor();
  rate_ = 0;
  poller_.SetMode(Timer::kModeOff);
  stopSound();
  Stopped();
}

void MoviePlayer::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 256);
  if (output_) output_->setVolume(volume_ / 256.0);
}

bool MoviePlayer::IsMovieDone() const { return movie_ != nullptr && Position() >= duration(); }

void MoviePlayer::Poll() {
  if (rate_ == 0) return;
  const double position = Position();
  feedSound(position);
  if (position >= duration()) Stop();
}

void MoviePlayer::SetClock(Clock clock) {
  if (!clock) return;
  anchorPosition_ = Position();
  clock_ = std::move(clock);
  anchorTime_ = now();
}

void MoviePlayer::startSound() {
  stopSound();
  if (rate_ != 1.0 || !movie_) return;
  if (!samples_) {
    const int track = firstSoundTrack(*movie_);
    if (track == 0) return;
    samples_ = TrackSampleReader::open(movie_, track);
    if (!samples_) return;
  }
  if (!output_) {
    output_ = MoviePlayerOutput::open(samples_->sampleRate(), samples_->channels());
    if (!output_) return;
  }
  resampler_ = Resampler::create(samples_->sampleRate(), samples_->channels(),
                                 output_->sampleRate(), output_->channels());
  if (!resampler_) {
    output_.reset();
    return;
  }
  output_->setVolume(volume_ / 256.0);
  output_->start();
  fedFrame_ = static_cast<std::int64_t>(std::llround(anchorPosition_ * samples_->sampleRate()));
  feedSound(anchorPosition_);
}

void MoviePlayer::stopSound() {
  if (output_) output_->stop();
  resampler_.reset();
}

void MoviePlayer::feedSound(double position) {
  if (!output_ || !resampler_) return;
  if (output_->failed()) {
    // The device went away: the clock goes on without it.
    stopSound();
    output_.reset();
    return;
  }
  const int inRate = samples_->sampleRate();
  const std::int64_t target =
      std::min(samples_->frames(),
               static_cast<std::int64_t>(std::llround((position + kLeadSeconds) * inRate)));
  while (fedFrame_ < target) {
    const std::int64_t room = output_->framesFree() * inRate / output_->sampleRate();
    const std::int64_t take = std::min({target - fedFrame_, room, kFeedFrames});
    if (take <= 0) return;
    samples_->read(fedFrame_, take, decoded_);
    converted_.clear();
    if (!resampler_->convert(decoded_.data(), static_cast<int>(take), converted_)) {
      stopSound();
      return;
    }
    output_->write(converted_.data(),
                   static_cast<std::int64_t>(converted_.size()) / output_->channels());
    fedFrame_ += take;
  }
}

}  // namespace platform
