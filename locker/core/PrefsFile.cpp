#include "locker/core/PrefsFile.h"

#include "platform/files/TextStreams.h"

namespace locker::PrefsFile {

std::optional<std::string> read(const std::string& path, Crypto& cipher) {
  platform::TextInputStream stream = platform::TextInputStream::open(path);
  if (!stream) return std::nullopt;
  std::string record = cipher.Crypt(stream.ReadAll());
  stream.Close();
  return record;
}

platform::WriteResult write(const std::string& path, const std::string& record, Crypto& cipher) {
  return platform::writeFileAtomically(path, cipher.Crypt(record), 0600);
}

}  // namespace locker::PrefsFile
