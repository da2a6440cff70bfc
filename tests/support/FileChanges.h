#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace test_support {

// One way a file changes under a program that has it open, named for
// SCOPED_TRACE.
struct FileChange {
  const char* what;
  std::function<void()> make;
};

// Puts a copy of replacement in file's place as mv -f does: a new file is
// renamed over it, so whoever holds the old one open still reads the old
// bytes. replacement itself stays.
void replaceAsMvDoes(const std::filesystem::path& file, const std::filesystem::path& replacement);

// file cut to half its size, and file replaced by a copy of replacement as
// mv -f does.
std::vector<FileChange> halvedOrReplaced(const std::filesystem::path& file,
                                         const std::filesystem::path& replacement);

}  // namespace test_support
