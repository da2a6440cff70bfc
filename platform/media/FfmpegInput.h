#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform {

// A media file opened by FFmpeg's demuxers as hostile input: only the file
// protocol, only the demuxers a cutter needs, and a deadline on every
// blocking call, so a crafted file fails instead of hanging.
class FfmpegInput {
 public:
  // How much is learnt of the streams: what the file's header says, or
  // also what reading and decoding the first packets tell (slow on large
  // pictures, and needed where a header says little).
  enum class Streams { FromHeader, Probed };

  // nullptr when the file is not a regular, non-empty media file of an
  // allowed format, or its header names a picture larger than MediaBounds
  // allow.
  static std::unique_ptr<FfmpegInput> open(const std::filesystem::path& path,
                                           Streams streams = Streams::Probed);
  ~FfmpegInput();
  FfmpegInput(const FfmpegInput&) = delete;
  FfmpegInput& operator=(const FfmpegInput&) = delete;

  AVFormatContext* context() const { return context_; }
  // The file's size when it was opened.
  std::uint64_t fileSize() const { return fileSize_; }
  // Gives the next blocking calls a fresh time limit.
  void armDeadline();

 private:
  FfmpegInput() = default;
  static int interrupted(void* self);

  AVFormatContext* context_ = nullptr;
  std::uint64_t fileSize_ = 0;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace platform
