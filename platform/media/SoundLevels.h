#pragma once

#include "platform/media/Movie.h"
#include "platform/media/TrackSampleReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Level metering of one sound track at a playing position, worked out from
// the track's decoded samples (never from the audio device), so it reads the
// same with or without sound hardware and at any playing rate. Stands for the
// sound-track metering and equalizer functions: the output level of each
// channel and the levels of eight equalizer bands, all on a 0..255 scale.
class SoundLevels {
 public:
  static constexpr int kBandCount = 8;
  // The default equalizer's bands, lowest first.
  static constexpr std::array<double, kBandCount> kBandFrequencies{200,  400,  800,   1600,
                                                                   3200, 6400, 12800, 21000};
  // The sound a channel level covers: this much of what was played just
  // before the position.
  static constexpr double kMeterSeconds = 0.02;
  // The samples each band level is measured over, ending at the position.
  static constexpr int kBandFrames = 2048;

  // A source of more than two channels plays as the parts' stereo: it meters
  // as two channels, each reading the loudest of all, so a silence is where
  // every channel is silent.
  struct Meter {
    int channels = 0;  // the channels metered: the track's, at most two
    int left = 0;      // 0..255: the peak of the first channel
    int right = 0;     // 0..255: the peak of the second channel, 0 for mono
  };

  // nullptr when the track (counted from 1) is no sound track with a shape.
  static std::unique_ptr<SoundLevels> open(std::shared_ptr<const Movie> movie, int trackIndex);

  // The channel levels at a position in seconds; nullopt when the samples
  // cannot be read. A level is 0 only where every sample is 0, or the
  // source's digital silence where its coding cannot store 0 (A-law).
  std::optional<Meter> meterAt(double seconds);
  // The first `count` (1..8) band levels at a position: the energy of the
  // octave around each band's frequency, 0 for -60 dB or less to 255 for a
  // full-scale sine; nullopt for another count or when the samples cannot be
  // read. Bands above half the sample rate read 0.
  std::optional<std::vector<std::uint8_t>> bandLevelsAt(double seconds, int count);

  // The level of every frame from `first` on (0..255, as a channel level, of
  // the loudest channel), for following the sound sample by sample; false
  // when the samples cannot be read.
  bool frameLevels(std::int64_t first, std::int64_t count, std::vector<std::uint8_t>& levels);
  int sampleRate() const { return reader_->sampleRate(); }
  // The channels a meter reading holds.
  int channels() const { return std::min(reader_->channels(), 2); }
  std::int64_t frameCount() const { return reader_->frames(); }
  std::int64_t frameAt(double seconds) const;

 private:
  explicit SoundLevels(std::unique_ptr<TrackSampleReader> reader);
  // Frames [first, first + count) from the cache, decoding a stretch ahead
  // when they are not all in it; nullptr when the samples cannot be read.
  const float* frames(std::int64_t first, std::int64_t count);

  std::unique_ptr<TrackSampleReader> reader_;
  std::vector<float> cache_;
  std::int64_t cacheFirst_ = 0;
  std::int64_t cacheFrames_ = 0;
};

}  // namespace platform
