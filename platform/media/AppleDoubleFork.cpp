#include "platform/media/AppleDoubleFork.h"

#include "platform/files/BoundedRead.h"
#include "platform/media/ByteFields.h"
#include "platform/media/UniqueFd.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr std::uint32_t kAppleDoubleMagic = 0x00051607;
constexpr std::uint32_t kResourceForkEntry = 2;
constexpr std::size_t kHeaderSize = 26;  // magic, version, 16 filler bytes, entry count
constexpr std::size_t kEntrySize = 12;   // id, offset, length
// An AppleDouble file holds the fork and a little metadata besides.
constexpr std::size_t kMaxCompanionBytes = AppleDoubleFork::kMaxForkBytes + 64 * 1024;

// The whole companion when it is a regular file of sane size, else empty; a
// FIFO in its place fails at once (readRegularFile opens non-blocking).
std::string readCompanion(const std::filesystem::path& companion) {
  platform::ReadResult read = platform::readRegularFile(companion.string(), kMaxCompanionBytes);
  return read ? std::move(read.bytes) : std::string();
}

// The resource fork an AppleDouble file holds, or empty.
std::string unwrapAppleDouble(const std::string& file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const std::uint64_t size = file.size();
  if (size < kHeaderSize || be32(bytes) != kAppleDoubleMagic) return {};
  const unsigned entries = be16(bytes + 24);
  for (unsigned i = 0; i < entries; ++i) {
    const std::uint64_t at = kHeaderSize + std::uint64_t{i} * kEntrySize;
    if (at + kEntrySize > size) return {};
    const unsigned char* entry = bytes + at;
    if (be32(entry) != kResourceForkEntry) continue;
    const std::uint64_t offset = be32(entry + 4);
    const std::uint64_t length = be32(entry + 8);
    if (length == 0 || length > AppleDoubleFork::kMaxForkBytes || offset > size ||
        length > size - offset)
      return {};
    return file.substr(offset, length);
  }
  return {};
}

// The bare resource fork of dataFork's companion, or empty.
std::string resourceFork(const std::filesystem::path& dataFork) {
  const std::string name = dataFork.filename().string();
  const std::filesystem::path folder = dataFork.parent_path();
  for (const std::filesystem::path& companion :
       {folder / ("._" + name), folder / ".AppleDouble" / name}) {
    const std::string file = readCompanion(companion);
    if (file.empty()) continue;
    std::string fork = unwrapAppleDouble(file);
    if (!fork.empty()) return fork;
    if (file.size() <= AppleDoubleFork::kMaxForkBytes) return file;  // the bare fork
  }
  return {};
}

bool writeNewFile(const std::filesystem::path& path, const std::string& content) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd) return false;
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd.get(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::unique_ptr<AppleDoubleFork> AppleDoubleFork::stage(const std::filesystem::path& dataFork,
                                                        int dataFd) {
  const std::string name = dataFork.filename().string();
  if (name.empty()) return nullptr;
  const std::string fork = resourceFork(dataFork);
  if (fork.empty()) return nullptr;

  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) /
       (std::string(kFolderPrefix) + "-" + std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  if (error || !::mkdtemp(pattern.data())) return nullptr;
  std::unique_ptr<AppleDoubleFork> staged(new AppleDoubleFork());
  staged->folder_ = pattern;
  staged->link_ = staged->folder_ / name;
  // libsndfile opens the data fork by name: through our descriptor it gets the
  // very file that was checked, whatever the name points to by now.
  std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(dataFd), staged->link_, error);
  if (error || !writeNewFile(staged->folder_ / ("._" + name), fork)) return nullptr;
  return staged;
}

AppleDoubleFork::~AppleDoubleFork() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace platform
