#include "platform/media/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace platform {
namespace {

// A peak of full scale or more is 255; any sound above the source's digital
// silence is at least 1.
int levelOf(double peak, double silence) {
  if (!(peak > silence)) return 0;
  return static_cast<int>(std::min(255.0, std::ceil(peak * 255.0)));
}

// The discrete Fourier transform of a block whose length is a power of two,
// in place (iterative radix 2).
void transform(std::vector<std::complex<double>>& block) {
  const std::size_t n = block.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(block[i], block[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn =
        std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = block[i + k];
        const std::complex<double> odd = block[i + k + length / 2] * w;
        block[i + k] = even + odd;
        block[i + k + length / 2] = even - odd;
        w *= turn;
      }
    }
  }
}

// A band's energy as a level: 0 for -60 dB or less, 255 for full scale.
std::uint8_t bandLevel(double amplitude) {
  if (!(amplitude > 0)) return 0;
  const double decibels = 20.0 * std::log10(amplitude);
  return static_cast<std::uint8_t>(
      std::clamp(std::lround((decibels + 60.0) * 255.0 / 60.0), 0L, 255L));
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
    for (int channel = 0; channel < channels; ++channel) {
      const double sample = std::fabs(samples[frame * channels + channel]);
      double& peak = peaks[channels > 2 ? 0 : channel];
      peak = std::max(peak, sample);
    }
  }
  if (channels > 2) peaks[1] = peaks[0];
  const double silence = reader_->digitalSilence();
  return Meter{this->channels(), levelOf(peaks[0], silence),
               channels >= 2 ? levelOf(peaks[1], silence) : 0};
}

std::optional<std::vector<std::uint8_t>> SoundLevels::bandLevelsAt(double seconds, int count) {
  if (count < 1 || count > kBandCount) return std::nullopt;
  const int channels = reader_->channels();
  const std::int64_t end = frameAt(seconds);
  const float* samples = frames(end - kBandFrames, kBandFrames);
  if (samples == nullptr) return std::nullopt;
  // The channels mixed to one, under a Hann window.
  std::vector<std::complex<double>> block(kBandFrames);
  for (int frame = 0; frame < kBandFrames; ++frame) {
    double sum = 0;
    for (int channel = 0; channel < channels; ++channel) sum += samples[frame * channels + channel];
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * frame / (kBandFrames - 1));
    block[static_cast<std::size_t>(frame)] = window * sum / channels;
  }
  transform(block);
  const double rate = reader_->sampleRate();
  const double binWidth = rate / kBandFrames;
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(count), 0);
  for (int band = 0; band < count; ++band) {
    const double centre = kBandFrequencies[static_cast<std::size_t>(band)];
    if (centre >= rate / 2.0) continue;
    // The octave around the centre; the top band reaches half the rate.
    const double low = centre / std::numbers::sqrt2;
    const double high = band == kBandCount - 1 ? rate / 2.0 : centre * std::numbers::sqrt2;
    double energy = 0;
    for (auto bin = static_cast<std::size_t>(std::ceil(low / binWidth));
         bin < kBandFrames / 2 && bin * binWidth < high; ++bin)
      energy += std::norm(block[bin]);
    // A sine of amplitude A under the window puts 3 A^2 N^2 / 32 into the
    // bins up to half the rate: the band's energy as such a sine's amplitude.
    const double n = kBandFrames;
    levels[static_cast<std::size_t>(band)] = bandLevel(std::sqrt(energy * 32.0 / (3.0 * n * n)));
  }
  return levels;
}

bool SoundLevels::frameLevels(std::int64_t first, std::int64_t count,
                              std::vector<std::uint8_t>& levels) {
  levels.resize(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  const int channels = reader_->channels();
  // In cache-sized stretches, so a long jump needs no large buffer.
  const std::int64_t stretch = std::max(reader_->sampleRate() / 2, 1);
  for (std::int64_t done = 0; done < count;) {
    const std::int64_t take = std::min(stretch, count - done);
    const float* samples = frames(first + done, take);
    if (samples == nullptr) return false;
    for (std::int64_t frame = 0; frame < take; ++frame) {
      double peak = 0;
      for (int channel = 0; channel < channels; ++channel)
        peak = std::max(peak, static_cast<double>(std::fabs(samples[frame * channels + channel])));
      levels[static_cast<std::size_t>(done + frame)] =
          static_cast<std::uint8_t>(levelOf(peak, reader_->digitalSilence()));
    }
    done += take;
  }
  return true;
}

}  // namespace platform
