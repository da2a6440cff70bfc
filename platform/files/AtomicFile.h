#pragma once

#include "platform/files/UnnamedFile.h"

#include <sys/types.h>

#include <optional>

#include <string>
#include <string_view>

namespace platform {

// The outcome of a file write: errorCode is the errno of the failing step.
struct WriteResult {
  bool ok = false;
  int errorCode = 0;
  std::string error;
  explicit operator bool() const { return ok; }
};

// A file replaced whole and atomically: the new content goes to an unnamed
// file in the target's folder (UnnamedFile), which commit() flushes, gives its
// mode and puts over the target. Readers see the old file or the new one,
// never a part; a process killed meanwhile leaves nothing. Dropped without
// commit (or when commit fails) the new file goes and the old file stays as it
// was; the target is never deleted first.
class AtomicFile {
 public:
  // Creates the new file at once; ok() tells whether that worked.
  explicit AtomicFile(std::string targetPath,
                      UnnamedFile::Naming naming = UnnamedFile::Naming::UnnamedWhereSupported);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return result_.ok; }
  const WriteResult& result() const { return result_; }
  const std::string& targetPath() const { return target_; }

  bool write(std::string_view bytes);
  // fsync, fchmod(mode), put over the target, fsync the folder.
  bool commit(mode_t mode);

 private:
  bool fail(const std::string& what, int code);

  std::string target_;
  std::optional<UnnamedFile> file_;
  WriteResult result_;
};

// Writes bytes as the whole new content of path, atomically, with the given mode.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);

// The permission bits a replacement of path keeps: those of the file there now,
// else those of a new file under the process's umask (0666 & ~umask).
mode_t modeForReplacing(const std::string& path);

}  // namespace platform
