#pragma once

#include <cstddef>
#include <string>

namespace platform {

// What a bounded read of a whole file gave: the bytes, or the errno of the
// failure (EFBIG for a file over the limit, EINVAL for anything but a regular
// file).
struct ReadResult {
  bool ok = false;
  int errorCode = 0;
  std::string bytes;
  explicit operator bool() const { return ok; }
};

// The whole content of the regular file at path, at most limit bytes. The file
// is opened non-blocking and checked before anything is read, so a FIFO or a
// device put in its place fails at once instead of hanging or flooding memory.
ReadResult readRegularFile(const std::string& path, std::size_t limit);

}  // namespace platform
