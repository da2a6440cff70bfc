#pragma once

#include "platform/core/Date.h"
#include "platform/files/TextStreams.h"

#include <cstdint>
#include <string>

namespace platform {

// A file or folder named by its absolute path; the item need not exist. A
// default-made item is invalid and stands for the class library's Nil: every
// operation on it except IsValid throws NilObjectException.
class FolderItem {
 public:
  FolderItem() = default;
  // Invalid unless path is absolute; "." and ".." steps are resolved in the text.
  explicit FolderItem(const std::string& absolutePath);

  bool IsValid() const { return !path_.empty(); }
  explicit operator bool() const { return IsValid(); }
  bool operator==(const FolderItem& other) const { return path_ == other.path_; }

  // The absolute path; a folder's ends with "/".
  std::string AbsolutePath() const;
  // The path as the system takes it, without a trailing "/" (except the root).
  const std::string& NativePath() const;
  // The last path element ("/" for the root).
  std::string Name() const;
  // The name as the user sees it. Linux file managers show extensions, so this
  // is the file name with its extension.
  std::string DisplayName() const;

  // Something is there (a broken symbolic link counts: its name is taken).
  bool Exists() const;
  // A folder, or a link to one.
  bool Directory() const;
  // Size in bytes of a file; 0 for a folder or a missing item.
  std::int64_t Length() const;
  Date ModificationDate() const;

  // The folder holding this item; invalid for the root.
  FolderItem Parent() const;
  // The item named name inside this folder. Names come from users, so a name
  // that is empty, ".", "..", or holds "/" or a NUL gives an invalid item.
  FolderItem Child(const std::string& name) const;

  // Each returns success and leaves the errno in LastErrorCode (0 on success).
  bool CreateAsFolder();
  // Deletes a file, a link or an empty folder.
  bool Delete();

  // Linux has no hidden flag: names starting with "." are hidden, and a file
  // the programs hide is kept private instead. SetVisible(false) makes a file
  // mode 0600; SetVisible(true) leaves the file as it is.
  bool Visible() const;
  void SetVisible(bool visible);

  int LastErrorCode() const { return lastError_; }

  // A stream that replaces this file atomically when closed; nil when the
  // file cannot be created here (see TextOutputStream).
  TextOutputStream CreateTextFile();
  // The content of a regular file of at most limit bytes as a stream; nil when
  // it cannot be read (LastErrorCode: EINVAL for a FIFO or device, EFBIG for
  // a larger file).
  TextInputStream OpenAsTextFile(std::size_t limit = TextInputStream::kDefaultLimit);

 private:
  void requireValid() const;

  std::string path_;
  mutable int lastError_ = 0;
};

// The item at an absolute path (invalid for a relative one).
FolderItem GetFolderItem(const std::string& absolutePath);

}  // namespace platform
