#include "FileChanges.h"

namespace test_support {

void replaceAsMvDoes(const std::filesystem::path& file, const std::filesystem::path& replacement) {
  std::filesystem::path copy = file;
  copy += ".new";
  std::filesystem::copy_file(replacement, copy);
  std::filesystem::rename(copy, file);
}

std::vector<FileChange> halvedOrReplaced(const std::filesystem::path& file,
                                         const std::filesystem::path& replacement) {
  return {
      {"shortened",
       [file] { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
      {"replaced", [file, replacement] { replaceAsMvDoes(file, replacement); }},
  };
}

}  // namespace test_support
