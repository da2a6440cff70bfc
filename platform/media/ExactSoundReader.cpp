#include "platform/media/ExactSoundReader.h"

#include "platform/media/DecodedSoundReader.h"
#include "platform/media/SndfileSoundReader.h"

namespace platform {

std::unique_ptr<SoundReader> openExactSoundReader(const std::filesystem::path& path,
                                                  bool* damaged) {
  bool compressed = false;
  if (auto reader = SndfileSoundReader::open(path, damaged, &compressed)) return reader;
  if (!compressed) return nullptr;
  auto reader = DecodedSoundReader::open(path);
  // A WAV or AIFF that FFmpeg's movie reading would only play, not cut.
  if (damaged) *damaged = reader == nullptr;
  return reader;
}

}  // namespace platform
