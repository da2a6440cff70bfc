#pragma once

#include "locker/core/Crypto.h"
#include "platform/files/AtomicFile.h"

#include <cstddef>
#include <optional>
#include <string>

namespace locker {

// The enciphered preferences file: the whole record passed once through a
// freshly keyed cipher, no header. It holds the password's hash and the SMTP
// password, so it is private to the user (0600) and always replaced whole.
namespace PrefsFile {

// Far above any record: two lists of application names and a few settings.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// The deciphered record; nothing when the file cannot be read, is not a
// regular file or is larger than kMaxFileBytes.
std::optional<std::string> read(const std::string& path, Crypto& cipher);

// Why the file at path cannot be read as a record (an errno: EISDIR, EINVAL
// for a FIFO or a device, EFBIG past kMaxFileBytes, EACCES...); nothing when it can.
std::optional<int> readFailure(const std::string& path);

// Enciphers the record and replaces the file atomically with mode 0600.
platform::WriteResult write(const std::string& path, const std::string& record, Crypto& cipher);

}  // namespace PrefsFile
}  // namespace locker
