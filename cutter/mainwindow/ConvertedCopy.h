#pragma once

#include "platform/files/FolderItem.h"

#include <string>

namespace cutter {

// The copy of a dropped file that conversion works on, inside the folder
// "Quillmark Converted" beside it. A Sound Designer II file keeps its format
// in the companion "._name" (its resource fork), which travels with the copy.
// Nothing there is ever replaced: the copy takes the file's name, or
// "name 2", "name 3", ... when that name or one of its renamed forms is taken.
class ConvertedCopy {
 public:
  static constexpr const char* kFolderName = "Quillmark Converted";
  static constexpr const char* kExtensions[] = {".aiff", ".wav", ".sd2"};

  // Makes the folder when needed and copies file into it; check ok().
  explicit ConvertedCopy(const platform::FolderItem& file);

  bool ok() const { return current_.IsValid(); }
  // Where the copy is now.
  const platform::FolderItem& current() const { return current_; }

  // Renames the copy to its name followed by extension; false when that
  // fails or the name is taken (the copy then stays where it was).
  bool renameWithExtension(const std::string& extension);
  // Gives the copy its plain name again.
  bool renameBack();

 private:
  bool moveTo(const std::string& name);

  platform::FolderItem folder_;
  std::string name_;
  platform::FolderItem current_;
  bool withCompanion_ = false;
};

// Copies source to a new file destination, which must not exist; fsyncs it
// and removes what it wrote when the copy fails.
bool copyToNewFile(const platform::FolderItem& source, const platform::FolderItem& destination);

// Renames without ever replacing an existing item.
bool renameNoReplace(const platform::FolderItem& from, const platform::FolderItem& to);

}  // namespace cutter
