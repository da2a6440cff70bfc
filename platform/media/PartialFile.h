#pragma once

#include "platform/files/UnnamedFile.h"
#include "platform/media/MediaError.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A file written without a name in its destination folder and given its real
// name only when complete (UnnamedFile); dropped unfinished, nothing remains.
//
// There is no fsync: what is written here is either a new file that replaces
// nothing (an exported part) or a scratch file of a private temporary folder
// (a saved part movie). The link alone keeps a half-written file from ever
// showing under its name; waiting for the disk would protect nothing of the
// user's and costs several times the copy.
class PartialFile {
 public:
  enum class Mode { Replace, NoReplace };

  // Creates the file in target's folder; check error() afterwards.
  explicit PartialFile(std::filesystem::path target,
                       UnnamedFile::Naming naming = UnnamedFile::Naming::UnnamedWhereSupported);
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  MediaError error() const { return error_; }
  int fd() const { return file_ ? file_->fd() : -1; }

  // Puts the file at the target. NoReplace fails with FileExists, leaving an
  // existing target untouched.
  MediaError commit(Mode mode);

 private:
  std::filesystem::path target_;
  std::optional<UnnamedFile> file_;
  MediaError error_ = MediaError::None;
};

// Writes a whole small file atomically, replacing what was there.
MediaError replaceWholeFile(const std::filesystem::path& target, const std::string& content);

}  // namespace platform
