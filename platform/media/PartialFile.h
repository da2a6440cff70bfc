#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/UniqueFd.h"

#include <filesystem>
#include <string>

namespace platform {

// A file written under a hidden temporary name in its destination folder and
// given its real name only when complete; dropped unfinished, it is removed.
//
// There is no fsync: what is written here is either a new file that replaces
// nothing (an exported part) or a scratch file of a private temporary folder
// (a saved part movie, an unwrapped resource fork). The rename alone keeps a
// half-written file from ever showing under its name; waiting for the disk
// would protect nothing of the user's and costs several times the copy.
class PartialFile {
 public:
  enum class Mode { Replace, NoReplace };

  // Creates ".<name>.partial-XXXXXX" beside target; check error() afterwards.
  explicit PartialFile(std::filesystem::path target);
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  MediaError error() const { return error_; }
  int fd() const { return fd_.get(); }

  // Renames onto the target. NoReplace fails with FileExists, leaving an
  // existing target untouched.
  MediaError commit(Mode mode);

 private:
  void discard();

  std::filesystem::path target_;
  std::filesystem::path partial_;
  UniqueFd fd_;
  MediaError error_ = MediaError::None;
};

// Writes a whole small file atomically, replacing what was there.
MediaError replaceWholeFile(const std::filesystem::path& target, const std::string& content);

}  // namespace platform
