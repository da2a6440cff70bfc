#pragma once

#include "platform/media/FfmpegInput.h"
#include "platform/media/FrameDecoder.h"
#include "platform/media/SoundReader.h"

#include <filesystem>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
}

namespace platform {

// Decodes one audio stream of a file that libsndfile does not read (MP3, AAC,
// FLAC, the sound of a video file) into interleaved float samples. Its frame
// count is an estimate and it only rewinds to the start, so such a source is
// readable and exportable, but not editable.
class FfmpegSoundReader final : public SoundReader {
 public:
  static std::unique_ptr<FfmpegSoundReader> open(const std::filesystem::path& path, int stream);
  ~FfmpegSoundReader() override;

  const SoundFormat& format() const override { return format_; }
  std::int64_t frames() const override { return frames_; }
  bool frameAccurate() const override { return false; }
  bool seek(std::int64_t frame) override;
  std::int64_t readFloat(float* samples, std::int64_t frames) override;
  std::int64_t readShort(std::int16_t*, std::int64_t) override { return -1; }

 private:
  FfmpegSoundReader() = default;
  bool setUp(std::unique_ptr<FfmpegInput> input, int stream);
  // Decodes the next frame into pending_; false at the end or on an error.
  bool decodeNext();
  bool convert(const AVFrame& frame);

  std::unique_ptr<FfmpegInput> input_;
  std::unique_ptr<FrameDecoder> decoder_;
  SwrContext* converter_ = nullptr;
  AVFrame* frame_ = nullptr;
  int decodedFormat_ = -1;  // the decoder's sample format the converter was made for
  SoundFormat format_;
  std::int64_t frames_ = 0;
  std::vector<float> pending_;
  std::size_t pendingPos_ = 0;  // in samples
  bool failed_ = false;         // a frame that could not be converted
};

}  // namespace platform
