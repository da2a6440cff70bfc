#pragma once

#include "platform/core/Event.h"
#include "platform/core/Timer.h"
#include "platform/media/Movie.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class MoviePlayerOutput;
class Resampler;
class TrackSampleReader;

// Plays a movie's sound. One clock decides where the movie is: the playing
// position is the position at the last start, seek or rate change plus the
// clock's time since, times the rate. The sound device only follows it,
// through a QAudioSink fed from the first sound track's decoded samples;
// with no device (or at any rate but 1) the player runs silently on its
// clock. Main thread only.
class MoviePlayer {
 public:
  // Seconds on a clock that never goes back; tests pass one they step.
  using Clock = std::function<double()>;

  MoviePlayer();
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // The movie played; a new one stops the player (Stopped is raised when it
  // was playing) and starts at 0. nullptr empties the player.
  const std::shared_ptr<const Movie>& movie() const { return movie_; }
  void SetMovie(std::shared_ptr<const Movie> movie);

  // The playing position in seconds, 0 to the movie's duration; 0 without a
  // movie. Positions outside the movie are brought to its nearer end.
  double Position() const;
  void SetPosition(double seconds);

  // Times normal speed; 0 while stopped. Setting 0 (or less) stops; any other
  // rate plays at that speed, starting from 0 when the movie is at its end.
  double Rate() const { return rate_; }
  void SetRate(double rate);
  // Plays at rate 1 unless already playing.
  void Play();
  void Stop();

  // 0 is silent, 256 full volume; values outside are brought within.
  int Volume() const { return volume_; }
  void SetVolume(int volume);

  // The position has reached the end of the movie.
  bool IsMovieDone() const;
  // Lets the player do its pending work now: feed the sound device and, at
  // the end of the movie, stop. A timer of its own does this while playing.
  void Poll();

  // Replaces the clock, keeping the position.
  void SetClock(Clock clock);
  // Whether sound reaches a device while playing at rate 1.
  bool HasSoundOutput() const { return output_ != nullptr; }

  // Raised when the player starts playing and when it stops (by Stop, by a
  // rate of 0, at the end of the movie or for a new movie).
  Event<void()> Started;
  Event<void()> Stopped;

 private:
  double now() const { return clock_(); }
  double duration() const;
  // Fixes the position reached now as the start of the next stretch.
  void anchor();
  void startSound();
  void stopSound();
  void feedSound(double position);

  std::shared_ptr<const Movie> movie_;
  Clock clock_;
  double anchorPosition_ = 0;
  double anchorTime_ = 0;
  double rate_ = 0;
  int volume_ = 256;
  Timer poller_;

  std::unique_ptr<TrackSampleReader> samples_;
  std::unique_ptr<Resampler> resampler_;
  std::unique_ptr<MoviePlayerOutput> output_;
  std::int64_t fedFrame_ = 0;  // the next track frame the device gets
  std::vector<float> decoded_;
  std::vector<std::int16_t> converted_;
};

}  // namespace platform
