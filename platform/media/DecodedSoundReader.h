#pragma once

#include "platform/files/FileIdentity.h"
#include "platform/media/SoundReader.h"
#include "platform/media/UniqueFd.h"

#include <filesystem>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform {

// The compressed samples of a WAV or AIFF/AIFC file (mu-law, A-law, IMA and
// Microsoft ADPCM, QuickTime IMA4, GSM 6.10, ...) decoded by FFmpeg with
// exact frames: the codec's blocks are read straight from the sample chunk,
// so a frame count is whole blocks times the frames of a block, and a seek
// lands on any frame. Where a codec starts every block afresh, a seek decodes
// from the start of the block that holds the frame and drops what lies before
// it; where the decoder carries state from block to block, it goes on from
// where it is (a short way back is kept decoded) or starts again at the
// beginning, so every frame is what one decode of the whole file gives. Such a
// decoder is kept when its reader closes, for the next reader of the same
// unchanged file: the parts of a split then decode their source once.
class DecodedSoundReader final : public SoundReader {
 public:
  // nullptr when the file is not a WAV or AIFF/AIFC with compressed samples
  // of a codec FFmpeg decodes in blocks of a fixed size and length.
  static std::unique_ptr<DecodedSoundReader> open(const std::filesystem::path& path);
  ~DecodedSoundReader() override;
  DecodedSoundReader(const DecodedSoundReader&) = delete;
  DecodedSoundReader& operator=(const DecodedSoundReader&) = delete;

  const SoundFormat& format() const override { return format_; }
  std::int64_t frames() const override { return frames_; }
  bool frameAccurate() const override { return true; }
  bool seek(std::int64_t frame) override;
  std::int64_t readFloat(float* samples, std::int64_t frames) override;
  // Codecs that decode to 16-bit or smaller integers read as 16 bits exactly.
  bool readsShortExactly() const override { return sixteenBit_; }
  std::int64_t readShort(std::int16_t* samples, std::int64_t frames) override;
  float digitalSilence() const override { return digitalSilence_; }

  // A decoder and what it decoded last.
  struct Decoding;

 private:
  DecodedSoundReader() = default;
  std::unique_ptr<Decoding> newDecoding() const;
  // The frames a fresh decoder makes of `bytes` from the start of a block.
  std::int64_t framesDecodedFrom(std::int64_t block, std::int64_t bytes) const;
  // The bytes and frames of `count` blocks from `first` (the last block of
  // a file cut off within it holds fewer).
  std::int64_t spanBytes(std::int64_t first, std::int64_t count) const;
  std::int64_t spanFrames(std::int64_t first, std::int64_t count) const;
  bool restartAt(std::int64_t block);
  // Decodes the next packet of blocks onto the end of the window.
  bool decodeNext();
  // Brings the frame into the decoded window; false past the end or on a failure.
  bool reach(std::int64_t frame);
  // Hands out frames from the window through deliver(window samples, frames,
  // frames delivered before); the frames delivered, or -1.
  template <typename Deliver>
  std::int64_t read(std::int64_t frames, Deliver deliver);
  std::int64_t windowFrames() const;

  UniqueFd fd_;
  // Which file a kept decoder belongs to: the same one, unchanged.
  FileIdentity identity_;
  AVCodecParameters* parameters_ = nullptr;
  SoundFormat format_;
  std::int64_t frames_ = 0;
  std::uint64_t dataOffset_ = 0;
  std::int64_t blockBytes_ = 0;
  std::int64_t blockFrames_ = 0;
  std::int64_t blocks_ = 0;      // a last block cut short included
  std::int64_t tailBytes_ = 0;   // of a last block cut short that holds frames
  std::int64_t tailFrames_ = 0;  // that block's frames; 0 for none
  std::int64_t packetBlocks_ = 1;
  bool standAlone_ = false;  // every block decodes alone
  bool sixteenBit_ = false;  // the decoder gives integers of at most 16 bits
  float digitalSilence_ = 0.0f;
  std::int64_t position_ = 0;
  std::unique_ptr<Decoding> decoding_;
  bool failed_ = false;
};

}  // namespace platform
