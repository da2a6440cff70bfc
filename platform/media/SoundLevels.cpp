#include "platform/media/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// A peak of full scale or more is 255; any sound at all is at least 1.
int levelOf(double peak) {
  if (!(peak > 0)) return 0;
  return static_cast<int>(std::min(255.0, std::ceil(peak * 255.0)));
}

// The amplitude of one frequency in a windowed block (Goertzel's filter).
double amplitudeAt(const std::vector<double>& block, double frequency, int sampleRate) {
  const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
  const double coefficient = 2.0 * std::cos(omega);
  double previous = 0;
  double beforePrevious = 0;
  for (const double sample : block) {
    const double current = sample + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious -
                       coefficient * previous * beforePrevious;
  // A Hann window passes half of a sine's amplitude: 2 |X| / (N / 2).
  return 4.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(block.size());
}

}  // namespace

std::unique_ptr<SoundLevels> SoundLevels::open(std::shared_ptr<const Movie> movie, int trackIndex) {
  auto reader = TrackSampleReader::open(std::move(movie), trackIndex);
  if (!reader) return nullptr;
  return std::unique_ptr<SoundLevels>(new SoundLevels(std::move(reader)));
}

SoundLevels::SoundLevels(std::unique_ptr<TrackSampleReader> reader) : reader_(std::move(reader)) {}

std::int64_t SoundLevels::frameAt(double seconds) const {
  if (!std::isfinite(seconds)) return 0;
  const double frame = std::round(seconds * reader_->sampleRate());
  const double limit = static_cast<double>(reader_->frames());
  return static_cast<std::int64_t>(std::clamp(frame, -1.0, limit + 1.0));
}

const float* SoundLevels::frames(std::int64_t first, std::int64_t count) {
  const auto width = static_cast<std::int64_t>(reader_->channels());
  if (first < cacheFirst_ || first + count > cacheFirst_ + cacheFrames_) {
    // Half a second ahead: the next readings of a playing movie hit the cache.
    const std::int64_t span = std::max<std::int64_t>(count, reader_->sampleRate() / 2);
    if (!reader_->read(first, span, cache_)) {
      cacheFrames_ = 0;
      return nullptr;
    }
    cacheFirst_ = first;
    cacheFrames_ = span;
  }
  return cache_.data() + (first - cacheFirst_) * width;
}

std::optional<SoundLevels::Meter> SoundLevels::meterAt(double seconds) {
  const int channels = reader_->channels();
  const std::int64_t count =
      std::max<std::int64_t>(1, std::llround(kMeterSeconds * reader_->sampleRate()));
  const std::int64_t end = frameAt(seconds);
  const float* samples = frames(end - count, count);
  if (samples == nullptr) return std::nullopt;
  double peaks[2] = {0, 0};
  for (std::int64_t frame = 0; frame < count; ++frame) {
    for (int channel = 0; channel < std::min(channels, 2); ++channel) {
      const double sample = std::fabs(samples[frame * channels + channel]);
      peaks[channel] = std::max(peaks[channel], sample);
    }
  }
  return Meter{channels, levelOf(peaks[0]), channels >= 2 ? levelOf(peaks[1]) : 0};
}

std::optional<std::vector<std::uint8_t>> SoundLevels::bandLevelsAt(double seconds, int count) {
  if (count < 1 || count > kBandCount) return std::nullopt;
  const int channels = reader_->channels();
  const std::int64_t end = frameAt(seconds);
  const float* samples = frames(end - kBandFrames, kBandFrames);
  if (samples == nullptr) return std::nullopt;
  // The channels mixed to one, under a Hann window.
  std::vector<double> block(kBandFrames);
  for (int frame = 0; frame < kBandFrames; ++frame) {
    double sum = 0;
    for (int channel = 0; channel < channels; ++channel) sum += samples[frame * channels + channel];
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * frame / (kBandFrames - 1));
    block[static_cast<std::size_t>(frame)] = window * sum / channels;
  }
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(count), 0);
  for (int band = 0; band < count; ++band) {
    const double frequency = kBandFrequencies[static_cast<std::size_t>(band)];
    if (frequency >= reader_->sampleRate() / 2.0) continue;
    const double amplitude = amplitudeAt(block, frequency, reader_->sampleRate());
    levels[static_cast<std::size_t>(band)] =
        static_cast<std::uint8_t>(std::min(255L, std::lround(amplitude * 255.0)));
  }
  return levels;
}

}  // namespace platform
