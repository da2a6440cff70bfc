#include "platform/media/PcmWriter.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>

namespace platform {
namespace {

constexpr std::size_t kBufferFrames = 64 * 1024;
// Where the samples start without padding.
constexpr std::uint64_t kWavPlainHeader = 44;
constexpr std::uint64_t kAiffPlainHeader = 54;
// Big enough to keep the kernel busy, small enough for steady progress.
constexpr std::uint64_t kCopyChunk = 8ull * 1024 * 1024;

void putBe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void putLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void putId(std::vector<unsigned char>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

// The 80-bit IEEE extended number AIFF stores its sample rate in.
void putExtended(std::vector<unsigned char>& out, std::uint32_t value) {
  if (value == 0) {
    out.insert(out.end(), 10, 0);
    return;
  }
  const int top = 31 - std::countl_zero(value);
  putBe(out, 16383 + top, 2);
  putBe(out, static_cast<std::uint64_t>(value) << (63 - top), 8);
}

bool hostIsBigEndian() { return std::endian::native == std::endian::big; }

void swapInPlace(std::int16_t* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<std::uint16_t>(samples[i]);
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((v << 8) | (v >> 8)));
  }
}

}  // namespace

PcmWriter::PcmWriter(int fd, SoundFileKind kind, int sampleRate, int channels)
    : fd_(fd), kind_(kind), sampleRate_(sampleRate), channels_(channels) {}

std::vector<unsigned char> PcmWriter::header() const {
  const std::uint64_t dataBytes = frames_ * frameBytes();
  std::vector<unsigned char> out;
  out.reserve(dataOffset_);
  if (!aiff()) {
    putId(out, "RIFF");
    putLe(out, dataOffset_ - 8 + dataBytes, 4);
    putId(out, "WAVE");
    putId(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // integer PCM
    putLe(out, static_cast<std::uint64_t>(channels_), 2);
    putLe(out, static_cast<std::uint64_t>(sampleRate_), 4);
    putLe(out, static_cast<std::uint64_t>(sampleRate_) * frameBytes(), 4);
    putLe(out, frameBytes(), 2);
    putLe(out, 16, 2);
    if (dataOffset_ > kWavPlainHeader) {
      putId(out, "JUNK");
      putLe(out, dataOffset_ - kWavPlainHeader - 8, 4);
      out.resize(dataOffset_ - 8, 0);
    }
    putId(out, "data");
    putLe(out, dataBytes, 4);
  } else {
    const std::uint64_t padding = dataOffset_ - kAiffPlainHeader;
    putId(out, "FORM");
    putBe(out, 4 + 26 + 16 + padding + dataBytes, 4);
    putId(out, "AIFF");
    putId(out, "COMM");
    putBe(out, 18, 4);
    putBe(out, static_cast<std::uint64_t>(channels_), 2);
    putBe(out, frames_, 4);
    putBe(out, 16, 2);
    putExtended(out, static_cast<std::uint32_t>(sampleRate_));
    putId(out, "SSND");
    putBe(out, 8 + padding + dataBytes, 4);
    putBe(out, padding, 4);  // offset: where the samples start after the block size
    putBe(out, 0, 4);        // block size
    out.resize(dataOffset_, 0);
  }
  return out;
}

MediaError PcmWriter::begin(std::uint64_t placeInPage) {
  if (kind_ != SoundFileKind::Aiff && kind_ != SoundFileKind::Wav)
    return MediaError::ExporterNotFound;
  const std::uint64_t place = (placeInPage + placeInPage % 2) % kPageBytes;
  // The smallest offset at that place: a WAV "JUNK" chunk takes 8 bytes at least.
  const std::uint64_t least = aiff()                     ? kAiffPlainHeader
                              : place == kWavPlainHeader ? kWavPlainHeader
                                                         : kWavPlainHeader + 8;
  dataOffset_ = least + (place + kPageBytes - least % kPageBytes) % kPageBytes;
  const auto bytes = header();
  return writeAll(bytes.data(), bytes.size());
}

MediaError PcmWriter::finish() {
  const auto bytes = header();
  if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    return mediaErrorFromErrno(errno);
  return MediaError::None;
}

MediaError PcmWriter::reserve(std::uint64_t frames) {
  if ((frames_ + frames) * frameBytes() > kMaxDataBytes) return MediaError::TooLarge;
  frames_ += frames;
  return MediaError::None;
}

MediaError PcmWriter::writeAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? mediaErrorFromErrno(errno) : MediaError::DiskFull;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return MediaError::None;
}

MediaError PcmWriter::writeSamples(const std::int16_t* samples, std::uint64_t frames) {
  if (const MediaError error = reserve(frames); error != MediaError::None) return error;
  const std::size_t count = frames * static_cast<std::size_t>(channels_);
  const bool swap = hostIsBigEndian() != aiff();
  if (!swap) return writeAll(samples, count * sizeof(std::int16_t));
  buffer_.resize(kBufferFrames * static_cast<std::size_t>(channels_));
  for (std::size_t done = 0; done < count;) {
    const std::size_t take = std::min(buffer_.size(), count - done);
    std::copy_n(samples + done, take, buffer_.begin());
    swapInPlace(buffer_.data(), take);
    if (const MediaError error = writeAll(buffer_.data(), take * sizeof(std::int16_t));
        error != MediaError::None)
      return error;
    done += take;
  }
  return MediaError::None;
}

MediaError PcmWriter::copyRaw(int sourceFd, std::uint64_t offset, std::uint64_t frames,
                              bool sourceBigEndian) {
  if (const MediaError error = reserve(frames); error != MediaError::None) return error;
  const std::uint64_t bytes = frames * frameBytes();
  if (sourceBigEndian == aiff()) return copyWithoutSwap(sourceFd, offset, bytes);
  return copySwapped(sourceFd, offset, bytes);
}

MediaError PcmWriter::copyWithoutSwap(int sourceFd, std::uint64_t offset, std::uint64_t bytes) {
  // The kernel copies between the files without the data passing through us.
  auto position = static_cast<off_t>(offset);
  std::uint64_t left = bytes;
  while (left > 0) {
    const ssize_t copied =
        ::copy_file_range(sourceFd, &position, fd_, nullptr, std::min(left, kCopyChunk), 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                       errno == EOPNOTSUPP || errno == EBADF))
      break;  // not between these files: copy by hand below
    if (copied < 0) return mediaErrorFromErrno(errno);
    if (copied == 0) return MediaError::SourceEnded;
    left -= static_cast<std::uint64_t>(copied);
  }
  std::vector<unsigned char> buffer(left > 0 ? kBufferFrames * frameBytes() : 0);
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    const ssize_t got = ::pread(sourceFd, buffer.data(), want, position);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return mediaErrorFromErrno(errno);
    if (got == 0) return MediaError::SourceEnded;
    if (const MediaError error = writeAll(buffer.data(), static_cast<std::size_t>(got));
        error != MediaError::None)
      return error;
    position += got;
    left -= static_cast<std::uint64_t>(got);
  }
  return MediaError::None;
}

MediaError PcmWriter::copySwapped(int sourceFd, std::uint64_t offset, std::uint64_t bytes) {
  buffer_.resize(kBufferFrames * static_cast<std::size_t>(channels_));
  const std::size_t bufferBytes = buffer_.size() * sizeof(std::int16_t);
  std::uint64_t left = bytes;
  auto position = static_cast<off_t>(offset);
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, bufferBytes));
    std::size_t got = 0;
    while (got < want) {
      const ssize_t n = ::pread(sourceFd, reinterpret_cast<char*>(buffer_.data()) + got, want - got,
                                position + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return mediaErrorFromErrno(errno);
      if (n == 0) return MediaError::SourceEnded;
      got += static_cast<std::size_t>(n);
    }
    swapInPlace(buffer_.data(), want / sizeof(std::int16_t));
    if (const MediaError error = writeAll(buffer_.data(), want); error != MediaError::None)
      return error;
    position += static_cast<off_t>(want);
    left -= want;
  }
  return MediaError::None;
}

}  // namespace platform
