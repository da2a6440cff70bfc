#include "platform/media/AppleDoubleFork.h"

#include "platform/media/ByteFields.h"
#include "platform/media/PartialFile.h"
#include "platform/media/UniqueFd.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr std::uint32_t kAppleDoubleMagic = 0x00051607;
constexpr std::uint32_t kResourceForkEntry = 2;
constexpr std::size_t kHeaderSize = 26;  // magic, version, 16 filler bytes, entry count
constexpr std::size_t kEntrySize = 12;   // id, offset, length
// Resource forks of sound files hold a few small resources.
constexpr std::uint32_t kMaxForkSize = 16 * 1024 * 1024;

// The resource fork held in an AppleDouble file, or an empty string.
std::string resourceFork(const std::filesystem::path& companion) {
  UniqueFd fd(::open(companion.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  unsigned char header[kHeaderSize];
  if (!readAt(fd.get(), 0, header, sizeof header) || be32(header) != kAppleDoubleMagic) return {};
  const unsigned entries = (header[24] << 8) | header[25];
  for (unsigned i = 0; i < entries; ++i) {
    unsigned char entry[kEntrySize];
    if (!readAt(fd.get(), kHeaderSize + i * kEntrySize, entry, sizeof entry)) return {};
    if (be32(entry) != kResourceForkEntry) continue;
    const std::uint64_t offset = be32(entry + 4);
    const std::uint32_t length = be32(entry + 8);
    if (length == 0 || length > kMaxForkSize || offset > fileSize || length > fileSize - offset)
      return {};
    std::string fork(length, '\0');
    if (!readAt(fd.get(), offset, fork.data(), fork.size())) return {};
    return fork;
  }
  return {};
}

}  // namespace

std::unique_ptr<AppleDoubleFork> AppleDoubleFork::unwrap(const std::filesystem::path& dataFork) {
  const std::string name = dataFork.filename().string();
  if (name.empty()) return nullptr;
  const std::string fork = resourceFork(dataFork.parent_path() / ("._" + name));
  if (fork.empty()) return nullptr;

  std::error_code error;
  const std::filesystem::path target = std::filesystem::absolute(dataFork, error);
  if (error) return nullptr;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "sd2-fork-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return nullptr;
  std::unique_ptr<AppleDoubleFork> unwrapped(new AppleDoubleFork());
  unwrapped->folder_ = pattern;
  unwrapped->link_ = unwrapped->folder_ / name;
  std::filesystem::create_symlink(target, unwrapped->link_, error);
  if (error || replaceWholeFile(unwrapped->folder_ / ("._" + name), fork) != MediaError::None)
    return nullptr;
  return unwrapped;
}

AppleDoubleFork::~AppleDoubleFork() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace platform
