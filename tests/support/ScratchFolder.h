#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A private folder under $TMPDIR for one test, removed with everything in it
// (its permissions given back first, should the test have taken them away).
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of the folder's entries, hidden ones included, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

// Names of a folder's entries, hidden ones included, sorted; empty when the
// folder does not exist.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

// The whole file, replaced; throws when it cannot be written.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& path);

}  // namespace test_support
