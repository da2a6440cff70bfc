#include "platform/media/PcmLayoutProbe.h"

#include "platform/media/ByteFields.h"

#include <array>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// Headers with more chunks than this before the samples are not worth walking.
constexpr int kMaxChunks = 512;

bool is(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

PcmProbe finish(PcmDataChunk chunk, std::uint64_t fileSize) {
  if (chunk.offset > fileSize || chunk.bytes > fileSize - chunk.offset)
    return {PcmProbeResult::Truncated, chunk};
  return {PcmProbeResult::Found, chunk};
}

PcmProbe probeWav(int fd, std::uint64_t fileSize) {
  constexpr std::uint16_t kPcmTag = 1;
  constexpr std::uint16_t kExtensibleTag = 0xFFFE;
  PcmDataChunk chunk;
  bool haveFormat = false;
  std::uint64_t pos = 12;
  for (int i = 0; i < kMaxChunks && pos + 8 <= fileSize; ++i) {
    unsigned char header[8];
    if (!readAt(fd, pos, header, sizeof header)) return {};
    const std::uint64_t size = le32(header + 4);
    if (is(header, "fmt ")) {
      std::array<unsigned char, 26> fmt{};
      if (size < 16 || !readAt(fd, pos + 8, fmt.data(), size >= fmt.size() ? fmt.size() : 16))
        return {};
      const std::uint16_t tag = le16(fmt.data());
      chunk.channels = le16(fmt.data() + 2);
      chunk.bitsPerSample = le16(fmt.data() + 14);
      // The extensible format names its sample kind in the first two bytes of a GUID.
      chunk.integerPcm = tag == kPcmTag ||
                         (tag == kExtensibleTag && size >= 26 && le16(fmt.data() + 24) == kPcmTag);
      haveFormat = true;
    } else if (is(header, "data")) {
      if (!haveFormat) return {};
      chunk.offset = pos + 8;
      chunk.bytes = size;
      return finish(chunk, fileSize);
    }
    pos += 8 + size + (size & 1);
  }
  return {};
}

PcmProbe probeAiff(int fd, std::uint64_t fileSize, bool compressedForm) {
  PcmDataChunk chunk;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> ssndOffset;
  chunk.bigEndian = true;
  chunk.integerPcm = !compressedForm;
  std::uint64_t pos = 12;
  for (int i = 0; i < kMaxChunks && pos + 8 <= fileSize && !(frames && ssndOffset); ++i) {
    unsigned char header[8];
    if (!readAt(fd, pos, header, sizeof header)) return {};
    const std::uint64_t size = be32(header + 4);
    if (is(header, "COMM")) {
      unsigned char comm[22];
      const std::size_t want = compressedForm ? 22 : 18;
      if (size < want || !readAt(fd, pos + 8, comm, want)) return {};
      chunk.channels = be16(comm);
      frames = be32(comm + 2);
      chunk.bitsPerSample = be16(comm + 6);
      if (compressedForm) {
        const unsigned char* kind = comm + 18;
        chunk.integerPcm = is(kind, "NONE") || is(kind, "twos") || is(kind, "sowt");
        chunk.bigEndian = !is(kind, "sowt");
      }
    } else if (is(header, "SSND")) {
      unsigned char ssnd[8];
      if (size < 8 || !readAt(fd, pos + 8, ssnd, sizeof ssnd)) return {};
      ssndOffset = pos + 16 + be32(ssnd);
    }
    pos += 8 + size + (size & 1);
  }
  if (!frames || !ssndOffset || chunk.channels <= 0 || chunk.bitsPerSample <= 0) return {};
  chunk.offset = *ssndOffset;
  chunk.bytes = *frames * static_cast<std::uint64_t>(chunk.channels) *
                static_cast<std::uint64_t>((chunk.bitsPerSample + 7) / 8);
  return finish(chunk, fileSize);
}

}  // namespace

PcmProbe probePcmData(int fd, std::uint64_t fileSize) {
  unsigned char head[12];
  if (fileSize < sizeof head || !readAt(fd, 0, head, sizeof head)) return {};
  if (is(head, "RIFF") && is(head + 8, "WAVE")) return probeWav(fd, fileSize);
  if (is(head, "FORM") && is(head + 8, "AIFF")) return probeAiff(fd, fileSize, false);
  if (is(head, "FORM") && is(head + 8, "AIFC")) return probeAiff(fd, fileSize, true);
  return {};
}

}  // namespace platform
