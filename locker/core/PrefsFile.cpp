#include "locker/core/PrefsFile.h"

#include "platform/files/BoundedRead.h"

namespace locker::PrefsFile {

std::optional<std::string> read(const std::string& path, Crypto& cipher) {
  const platform::ReadResult file = platform::readRegularFile(path, kMaxFileBytes);
  if (!file) return std::nullopt;
  return cipher.Crypt(file.bytes);
}

std::optional<int> readFailure(const std::string& path) {
  const platform::ReadResult file = platform::readRegularFile(path, kMaxFileBytes);
  if (file) return std::nullopt;
  return file.errorCode;
}

platform::WriteResult write(const std::string& path, const std::string& record, Crypto& cipher) {
  return platform::writeFileAtomically(path, cipher.Crypt(record), 0600);
}

}  // namespace locker::PrefsFile
