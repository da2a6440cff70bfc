#include "platform/media/MoviePlayerOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace platform {
namespace {

// Enough queued sound to ride over a busy event loop, little enough to keep
// the sound close to the clock.
constexpr double kBufferSeconds = 0.2;

QAudioFormat int16Format(int sampleRate, int channels) {
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

std::unique_ptr<MoviePlayerOutput> MoviePlayerOutput::open(int sampleRate, int channels) {
  if (sampleRate <= 0 || channels <= 0) return nullptr;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  QAudioFormat format = int16Format(sampleRate, std::min(channels, 2));
  if (!device.isFormatSupported(format)) {
    const QAudioFormat preferred = device.preferredFormat();
    format = int16Format(preferred.sampleRate(), std::min(preferred.channelCount(), 2));
    if (!device.isFormatSupported(format)) return nullptr;
  }
  auto sink = std::make_unique<QAudioSink>(device, format);
  if (sink->isNull()) return nullptr;
  sink->setBufferSize(format.bytesForDuration(static_cast<qint64>(kBufferSeconds * 1e6)));
  return std::unique_ptr<MoviePlayerOutput>(
      new MoviePlayerOutput(std::move(sink), format.sampleRate(), format.channelCount()));
}

MoviePlayerOutput::MoviePlayerOutput(std::unique_ptr<QAudioSink> sink, int sampleRate, int channels)
    : sink_(std::move(sink)), sampleRate_(sampleRate), channels_(channels) {}

MoviePlayerOutput::~MoviePlayerOutput() { stop(); }

void MoviePlayerOutput::start() {
  stop();
  stream_ = sink_->start();
}

void MoviePlayerOutput::stop() {
  if (stream_ == nullptr) return;
  sink_->reset();
  sink_->stop();
  stream_ = nullptr;
}

std::int64_t MoviePlayerOutput::framesFree() const {
  if (stream_ == nullptr) return 0;
  return static_cast<std::int64_t>(sink_->bytesFree()) / (2 * channels_);
}

void MoviePlayerOutput::write(const std::int16_t* samples, std::int64_t frames) {
  if (stream_ == nullptr || frames <= 0) return;
  stream_->write(reinterpret_cast<const char*>(samples), frames * 2 * channels_);
}

void MoviePlayerOutput::setVolume(double volume) { sink_->setVolume(std::clamp(volume, 0.0, 1.0)); }

bool MoviePlayerOutput::failed() const {
  const QAudio::Error error = sink_->error();
  return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace platform
