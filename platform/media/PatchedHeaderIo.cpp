#include "platform/media/PatchedHeaderIo.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

PatchedHeaderIo::PatchedHeaderIo(int fd, std::uint64_t fileSize, std::vector<Field> fields)
    : fd_(fd), fileSize_(fileSize), fields_(std::move(fields)) {
  io_.get_filelen = &PatchedHeaderIo::length;
  io_.seek = &PatchedHeaderIo::seek;
  io_.read = &PatchedHeaderIo::read;
  io_.write = nullptr;
  io_.tell = &PatchedHeaderIo::tell;
}

sf_count_t PatchedHeaderIo::length(void* self) {
  return static_cast<sf_count_t>(static_cast<PatchedHeaderIo*>(self)->fileSize_);
}

sf_count_t PatchedHeaderIo::tell(void* self) {
  return static_cast<sf_count_t>(static_cast<PatchedHeaderIo*>(self)->position_);
}

sf_count_t PatchedHeaderIo::seek(sf_count_t offset, int whence, void* self) {
  auto& io = *static_cast<PatchedHeaderIo*>(self);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<sf_count_t>(io.position_);
  if (whence == SEEK_END) base = static_cast<sf_count_t>(io.fileSize_);
  if (base + offset < 0) return -1;
  io.position_ = static_cast<std::uint64_t>(base + offset);
  return static_cast<sf_count_t>(io.position_);
}

sf_count_t PatchedHeaderIo::read(void* buffer, sf_count_t count, void* self) {
  auto& io = *static_cast<PatchedHeaderIo*>(self);
  if (count <= 0) return 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::uint64_t done = 0;
  while (done < static_cast<std::uint64_t>(count)) {
    const ssize_t got = ::pread(io.fd_, bytes + done, static_cast<std::size_t>(count) - done,
                                static_cast<off_t>(io.position_ + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::uint64_t>(got);
  }
  // Lay each corrected field over the bytes of it that this read returned.
  for (const Field& field : io.fields_) {
    for (unsigned i = 0; i < 4; ++i) {
      const std::uint64_t at = field.offset + i;
      if (at < io.position_ || at >= io.position_ + done) continue;
      const unsigned shift = field.bigEndian ? 8 * (3 - i) : 8 * i;
      bytes[at - io.position_] = static_cast<unsigned char>(field.value >> shift);
    }
  }
  io.position_ += done;
  return static_cast<sf_count_t>(done);
}

}  // namespace platform
