#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Reads exactly `size` bytes at `offset`; false when the file ends first or a
// read fails.
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size);

// The fixed-width fields of file headers, by byte order.
inline std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
inline std::uint16_t be16(const unsigned char* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
inline std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
inline std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace platform
