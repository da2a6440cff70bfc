#pragma once

#include "platform/media/PatchedHeaderIo.h"
#include "platform/media/PcmLayoutProbe.h"
#include "platform/media/SoundReader.h"
#include "platform/media/UniqueFd.h"

#include <sndfile.h>

#include <filesystem>
#include <memory>

namespace platform {

// Reads WAV, AIFF/AIFC and Sound Designer II files through libsndfile: exact
// frame counts and seeking, which is what makes a source editable.
class SndfileSoundReader final : public SoundReader {
 public:
  // nullptr when the file is missing, not a regular file, not one of those
  // formats with integer or float samples, without a whole sound frame, or
  // shorter than its header says.
  // damaged, when given, tells whether the file looks like one of those
  // formats but does not open as one (truncated or corrupt header), as
  // against a file that is simply some other format. compressed, when given,
  // tells whether it is a sound WAV or AIFF/AIFC whose samples are neither
  // integers nor floats (mu-law, ADPCM, GSM, ...): not damaged, only not ours
  // to read.
  static std::unique_ptr<SndfileSoundReader> open(const std::filesystem::path& path,
                                                  bool* damaged = nullptr,
                                                  bool* compressed = nullptr);

  const SoundFormat& format() const override { return format_; }
  std::int64_t frames() const override { return frames_; }
  bool frameAccurate() const override { return true; }
  bool seek(std::int64_t frame) override;
  std::int64_t readFloat(float* samples, std::int64_t frames) override;
  std::int64_t readShort(std::int16_t* samples, std::int64_t frames) override;
  std::optional<RawPcmLayout> rawLayout() const override { return raw_; }

 private:
  struct Closer {
    void operator()(SNDFILE* file) const { sf_close(file); }
  };
  using SndfilePtr = std::unique_ptr<SNDFILE, Closer>;

  SndfileSoundReader(UniqueFd fd, std::unique_ptr<PatchedHeaderIo> io, SndfilePtr file,
                     const SF_INFO& info);
  static std::optional<RawPcmLayout> directLayout(const PcmProbe& probe,
                                                  const SndfileSoundReader& reader,
                                                  std::uint64_t fileSize);
  std::int64_t checked(sf_count_t got, std::int64_t asked) const;

  UniqueFd fd_;                          // our own descriptor of the sample data, for direct copies
  std::unique_ptr<PatchedHeaderIo> io_;  // for a file whose samples run to its end
  SndfilePtr file_;
  SoundFormat format_;
  std::int64_t frames_ = 0;
  std::optional<RawPcmLayout> raw_;
};

}  // namespace platform
