#pragma once

#include <filesystem>
#include <memory>

namespace platform {

// An SD2 file keeps its format in its resource fork. On Linux that fork is the
// companion file "._name"; libsndfile 1.2 reads it only when the companion is
// the bare fork, while macOS writes it as an AppleDouble file (a header and
// entries) when it copies to a foreign volume. This unwraps such a companion
// into a private folder, beside a link to the data fork, for as long as the
// object lives.
class AppleDoubleFork {
 public:
  // nullptr when dataFork has no AppleDouble companion with a resource fork.
  static std::unique_ptr<AppleDoubleFork> unwrap(const std::filesystem::path& dataFork);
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
