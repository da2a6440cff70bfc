#include "platform/media/SoundWriter.h"

#include "platform/media/PcmWriter.h"

namespace platform {

std::unique_ptr<SoundWriter> soundWriterFor(SoundFileKind kind, int fd, int sampleRate,
                                            int channels) {
  switch (kind) {
    case SoundFileKind::Aiff:
    case SoundFileKind::Wav:
      return std::make_unique<PcmWriter>(fd, kind, sampleRate, channels);
  }
  return nullptr;
}

}  // namespace platform
