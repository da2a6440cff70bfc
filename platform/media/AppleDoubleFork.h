#pragma once

#include <filesystem>
#include <memory>

namespace platform {

// An SD2 file keeps its format in its resource fork. On Linux that fork is a
// companion file, "._name" or ".AppleDouble/name": either the bare fork or,
// as macOS writes it when it copies to a foreign volume, an AppleDouble file
// (a header and entries) that libsndfile 1.2 cannot read. The companion is
// hostile input like the rest of the file, and libsndfile would open it
// blocking and unchecked; so it is read here (non-blocking, regular files
// only, bounded), unwrapped when needed, and put as the bare fork into a
// private folder beside a link to the data fork we opened, for as long as the
// object lives.
class AppleDoubleFork {
 public:
  // Resource forks of sound files hold a few small resources.
  static constexpr std::size_t kMaxForkBytes = 16 * 1024 * 1024;
  // Folders are named "<prefix>-<pid>-XXXXXX" in the temporary folder, so
  // ones left by a run that was killed can be told apart and removed.
  static constexpr const char* kFolderPrefix = "sd2-fork";

  // nullptr when dataFork has no usable companion. dataFd is the data fork,
  // opened and checked by the caller; it must stay open while this lives.
  static std::unique_ptr<AppleDoubleFork> stage(const std::filesystem::path& dataFork, int dataFd);
  ~AppleDoubleFork();
  AppleDoubleFork(const AppleDoubleFork&) = delete;
  AppleDoubleFork& operator=(const AppleDoubleFork&) = delete;

  // The data fork under a name whose companion is the bare resource fork.
  const std::filesystem::path& path() const { return link_; }

 private:
  AppleDoubleFork() = default;

  std::filesystem::path folder_;
  std::filesystem::path link_;
};

}  // namespace platform
