#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/SoundWriter.h"

#include <cstdint>
#include <vector>

namespace platform {

// Writes 16-bit PCM as a plain AIFF (FORM/AIFF, COMM, SSND, big-endian) or WAV
// (RIFF/WAVE, fmt tag 1, data, little-endian) file to an open descriptor.
// The header goes first with empty sizes and is completed by finish(); any
// other kind of file fails at begin() with ExporterNotFound.
//
// The sample data starts at a chosen place within a memory page, by the
// formats' own means (the SSND chunk's offset field, a WAV "JUNK" chunk
// before "data"): where it lies at the same place as the source's, the
// kernel copies whole pages between the files.
class PcmWriter : public SoundWriter {
 public:
  PcmWriter(int fd, SoundFileKind kind, int sampleRate, int channels);

  // The largest sample data the 32-bit sizes of both containers can
  // describe, with the header and its padding.
  static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 2 * kPageBytes;

  // Writes the header so that the data starts at an offset that equals
  // placeInPage modulo kPageBytes (rounded up to even, as chunks are).
  MediaError begin(std::uint64_t placeInPage) override;
  std::uint64_t dataOffset() const { return dataOffset_; }
  // Samples in host byte order.
  MediaError writeSamples(const std::int16_t* samples, std::uint64_t frames) override;
  // Copies frames of 16-bit samples lying at offset of another file, turning
  // their byte order where the containers differ.
  MediaError copyRaw(int sourceFd, std::uint64_t offset, std::uint64_t frames,
                     bool sourceBigEndian) override;
  MediaError finish() override;

  std::uint64_t frames() const { return frames_; }
  int channels() const override { return channels_; }
  std::uint64_t maxDataBytes() const override { return kMaxDataBytes; }

 private:
  std::uint64_t frameBytes() const { return 2ull * static_cast<std::uint64_t>(channels_); }
  // AIFF, big-endian; else WAV, little-endian.
  bool aiff() const { return kind_ == SoundFileKind::Aiff; }
  MediaError reserve(std::uint64_t frames);
  MediaError writeAll(const void* data, std::size_t size);
  MediaError copyWithoutSwap(int sourceFd, std::uint64_t offset, std::uint64_t bytes);
  MediaError copySwapped(int sourceFd, std::uint64_t offset, std::uint64_t bytes);
  std::vector<unsigned char> header() const;

  int fd_;
  SoundFileKind kind_;
  int sampleRate_;
  int channels_;
  std::uint64_t frames_ = 0;
  std::uint64_t dataOffset_ = 0;
  std::vector<std::int16_t> buffer_;
};

}  // namespace platform
