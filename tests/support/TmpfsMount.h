#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace test_support {

// A small tmpfs mounted over an empty folder for one test: a disk that fills
// up, or one that becomes read-only. Mounting needs root; where it is not
// permitted, mounted() is false and why() says so (for GTEST_SKIP). Declare
// it after the scratch folder holding it: it is unmounted first.
class TmpfsMount {
 public:
  TmpfsMount(const std::filesystem::path& folder, std::size_t bytes);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Remounts it read-only, files and all; false when that failed.
  bool makeReadOnly();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace test_support
