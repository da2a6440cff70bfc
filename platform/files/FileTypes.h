#pragma once

#include "platform/files/FolderItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One named file type. Mac type and creator codes are kept for the record only:
// Linux tells files apart by extension.
struct FileType {
  std::string Name;        // "audio/aiff"; matched without regard to case
  std::string Extensions;  // ".aiff;.aif": each with its leading point, ";" between
  std::string MacType;
  std::string MacCreator;

  // The extensions without their points: {"aiff", "aif"}.
  std::vector<std::string> extensionList() const;
};

// A program's file types, in the order they were added. Type-name lists are
// ";"-separated ("audio/aiff;audio/wav"); unknown names in them are skipped.
class FileTypeSet {
 public:
  // The set the program registers at start-up and that dialogs and drops name.
  static FileTypeSet& registered();

  void add(FileType type);
  void clear() { types_.clear(); }
  // The type of that name, ignoring case; nullptr when there is none.
  const FileType* find(std::string_view name) const;
  const std::vector<FileType>& types() const { return types_; }

  // True when the item's name ends with an extension of one of the named types,
  // ignoring case. A type without extensions matches nothing.
  bool matches(std::string_view typeNames, const FolderItem& item) const;

  // A Qt file-dialog filter for the named types, "audio/aiff (*.aiff *.aif)";
  // several types give one entry each, after a first entry holding all of
  // their patterns, separated by ";;". A type without extensions shows all
  // files ("*"). Empty when no name is known.
  std::string filterFor(std::string_view typeNames) const;

 private:
  std::vector<const FileType*> named(std::string_view typeNames) const;

  std::vector<FileType> types_;
};

}  // namespace platform
