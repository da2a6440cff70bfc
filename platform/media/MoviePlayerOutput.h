#pragma once

#include <cstdint>
#include <memory>

class QAudioSink;
class QIODevice;

namespace platform {

// The movie player's sound device: 16-bit samples pushed into a QAudioSink on
// the system's default output. The player keeps time by its own clock and
// only feeds this; where there is no device there is no output at all.
class MoviePlayerOutput {
 public:
  // nullptr when the system has no audio output device, or it takes neither
  // this shape nor 16-bit samples in its own.
  static std::unique_ptr<MoviePlayerOutput> open(int sampleRate, int channels);
  ~MoviePlayerOutput();
  MoviePlayerOutput(const MoviePlayerOutput&) = delete;
  MoviePlayerOutput& operator=(const MoviePlayerOutput&) = delete;

  // The shape the device plays, which the samples written must have.
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // Begins a new stream, dropping whatever was still queued.
  void start();
  void stop();
  // Frames the device takes now without waiting.
  std::int64_t framesFree() const;
  void write(const std::int16_t* samples, std::int64_t frames);
  // 0 (silent) to 1 (full).
  void setVolume(double volume);
  // The device refused the stream or went away.
  bool failed() const;

 private:
  MoviePlayerOutput(std::unique_ptr<QAudioSink> sink, int sampleRate, int channels);

  std::unique_ptr<QAudioSink> sink_;
  QIODevice* stream_ = nullptr;  // owned by the sink
  int sampleRate_;
  int channels_;
};

}  // namespace platform
