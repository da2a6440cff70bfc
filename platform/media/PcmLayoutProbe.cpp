#include "platform/media/PcmLayoutProbe.h"

#include "platform/media/ByteFields.h"

#include <algorithm>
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

// Sizes a writer leaves when it cannot go back to fill them in.
bool unwritten(std::uint64_t size) { return size == 0 || size == 0xFFFFFFFF; }

// The samples run from offset to the file's end: the whole frames there.
bool runToFileEnd(PcmDataChunk& chunk, std::uint64_t fileSize, std::uint64_t frameBytes) {
  if (frameBytes == 0 || chunk.offset > fileSize) return false;
  chunk.toFileEnd = true;
  chunk.chunkBytes = fileSize - chunk.offset;
  chunk.bytes = chunk.chunkBytes / frameBytes * frameBytes;
  return true;
}

PcmProbe probeWav(int fd, std::uint64_t fileSize, std::uint64_t riffSize) {
  constexpr std::uint16_t kPcmTag = 1;
  constexpr std::uint16_t kExtensibleTag = 0xFFFE;
  PcmDataChunk chunk;
  bool haveFormat = false;
  std::uint64_t blockAlign = 0;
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
      blockAlign = le16(fmt.data() + 12);
      chunk.bitsPerSample = le16(fmt.data() + 14);
      // The extensible format names its sample kind in the first two bytes of a GUID.
      chunk.integerPcm = tag == kPcmTag ||
                         (tag == kExtensibleTag && size >= 26 && le16(fmt.data() + 24) == kPcmTag);
      haveFormat = true;
    } else if (is(header, "fact") && size >= 4) {
      unsigned char frames[4];
      if (!readAt(fd, pos + 8, frames, sizeof frames)) return {};
      chunk.factFrames = le32(frames);
    } else if (is(header, "data")) {
      if (!haveFormat) return {};
      chunk.offset = pos + 8;
      chunk.chunkSizeAt = pos + 4;
      chunk.containerSizeAt = 4;
      // A size past the end, or one never written (all ones from a pipe, or
      // zero with the RIFF size also left so by a recording cut off).
      const bool open = size == 0xFFFFFFFF || (size == 0 && unwritten(riffSize));
      if (open || size > fileSize - chunk.offset) {
        if (!runToFileEnd(chunk, fileSize, blockAlign)) return {};
        return {PcmProbeResult::Found, chunk};
      }
      chunk.bytes = size;
      chunk.chunkBytes = size;
      return finish(chunk, fileSize);
    }
    pos += 8 + size + (size & 1);
  }
  return {};
}

// Sample kinds of AIFC whose COMM frame count counts sample frames.
bool framesCounted(const unsigned char* kind) {
  for (const char* id : {"NONE", "twos", "sowt", "raw ", "fl32", "FL32", "fl64", "FL64"})
    if (is(kind, id)) return true;
  return false;
}

PcmProbe probeAiff(int fd, std::uint64_t fileSize, std::uint64_t formSize, bool compressedForm) {
  PcmDataChunk chunk;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> ssndOffset;
  std::uint64_t ssndEnd = 0;
  bool counted = true;
  chunk.bigEndian = true;
  chunk.integerPcm = !compressedForm;
  chunk.containerSizeAt = 4;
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
      chunk.frameCountAt = pos + 10;
      chunk.bitsPerSample = be16(comm + 6);
      if (compressedForm) {
        const unsigned char* kind = comm + 18;
        chunk.integerPcm = is(kind, "NONE") || is(kind, "twos") || is(kind, "sowt");
        chunk.bigEndian = !is(kind, "sowt");
        counted = framesCounted(kind);
      }
    } else if (is(header, "SSND")) {
      unsigned char ssnd[8];
      if (size < 8 || !readAt(fd, pos + 8, ssnd, sizeof ssnd)) return {};
      ssndOffset = pos + 16 + be32(ssnd);
      ssndEnd = pos + 8 + size;
      chunk.chunkSizeAt = pos + 4;
      // Unwritten sizes: a stream written to a pipe.
      if (unwritten(size) && unwritten(formSize)) ssndEnd = ~std::uint64_t{0};
    }
    pos += 8 + size + (size & 1);
  }
  if (!frames || !ssndOffset || chunk.channels <= 0 || chunk.bitsPerSample < 0) return {};
  chunk.offset = *ssndOffset;
  const std::uint64_t frameBytes = chunk.frameBytes();
  if (chunk.offset > fileSize) return {PcmProbeResult::Truncated, chunk};
  const bool pastEnd = ssndEnd > fileSize;
  chunk.chunkBytes = (pastEnd ? fileSize : std::max(ssndEnd, chunk.offset)) - chunk.offset;
  if (!counted) {
    // Compressed samples: the frame count is in the codec's own units.
    chunk.bytes = chunk.chunkBytes;
    chunk.toFileEnd = pastEnd;
    return {PcmProbeResult::Found, chunk};
  }
  if (frameBytes == 0) return {};
  chunk.bytes = *frames * frameBytes;
  if (pastEnd) {
    // The recording stopped short of its header: the whole frames it holds,
    // no more than the header promised (all of them when it promised none).
    if (!runToFileEnd(chunk, fileSize, frameBytes)) return {};
    if (*frames > 0) chunk.bytes = std::min(chunk.bytes, *frames * frameBytes);
    return {PcmProbeResult::Found, chunk};
  }
  return finish(chunk, fileSize);
}

}  // namespace

PcmProbe probePcmData(int fd, std::uint64_t fileSize) {
  unsigned char head[12];
  if (fileSize < sizeof head || !readAt(fd, 0, head, sizeof head)) return {};
  if (is(head, "RIFF") && is(head + 8, "WAVE")) return probeWav(fd, fileSize, le32(head + 4));
  if (is(head, "FORM") && is(head + 8, "AIFF"))
    return probeAiff(fd, fileSize, be32(head + 4), false);
  if (is(head, "FORM") && is(head + 8, "AIFC"))
    return probeAiff(fd, fileSize, be32(head + 4), true);
  return {};
}

}  // namespace platform
