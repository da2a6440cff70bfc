#include "platform/files/FileTypes.h"

#include "platform/core/Strings.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::string> splitAtSemicolons(std::string_view text) {
  std::vector<std::string> parts;
  const int count = CountFields(text, ";");
  for (int i = 1; i <= count; ++i) {
    std::string part = Trim(NthField(text, ";", i));
    if (!part.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         equalsIgnoreCase(name.substr(name.size() - suffix.size()), suffix);
}

std::string patternsOf(const FileType& type) {
  const std::vector<std::string> extensions = type.extensionList();
  if (extensions.empty()) return "*";
  std::string patterns;
  for (const std::string& extension : extensions) {
    if (!patterns.empty()) patterns += ' ';
    patterns += "*." + extension;
  }
  return patterns;
}

}  // namespace

std::vector<std::string> FileType::extensionList() const {
  std::vector<std::string> list;
  for (std::string extension : splitAtSemicolons(Extensions)) {
    if (extension.front() == '.') extension.erase(0, 1);
    if (!extension.empty()) list.push_back(std::move(extension));
  }
  return list;
}

FileTypeSet& FileTypeSet::registered() {
  static FileTypeSet set;
  return set;
}

void FileTypeSet::add(FileType type) { types_.push_back(std::move(type)); }

const FileType* FileTypeSet::find(std::string_view name) const {
  const auto it = std::find_if(types_.begin(), types_.end(), [&](const FileType& type) {
    return equalsIgnoreCase(type.Name, name);
  });
  return it == types_.end() ? nullptr : &*it;
}

std::vector<const FileType*> FileTypeSet::named(std::string_view typeNames) const {
  std::vector<const FileType*> found;
  for (const std::string& name : splitAtSemicolons(typeNames)) {
    if (const FileType* type = find(name)) found.push_back(type);
  }
  return found;
}

bool FileTypeSet::matches(std::string_view typeNames, const FolderItem& item) const {
  const std::string name = item.Name();
  for (const FileType* type : named(typeNames)) {
    for (const std::string& extension : type->extensionList()) {
      if (endsWithIgnoringCase(name, "." + extension)) return true;
    }
  }
  return false;
}

std::string FileTypeSet::filterFor(std::string_view typeNames) const {
  const std::vector<const FileType*> types = named(typeNames);
  std::vector<std::string> entries;
  std::vector<std::string> allPatterns;
  for (const FileType* type : types) {
    const std::string patterns = patternsOf(*type);
    entries.push_back(type->Name + " (" + patterns + ")");
    for (int i = 1; i <= CountFields(patterns, " "); ++i) {
      std::string pattern = NthField(patterns, " ", i);
      const bool known =
          std::any_of(allPatterns.begin(), allPatterns.end(),
                      [&](const std::string& p) { return equalsIgnoreCase(p, pattern); });
      if (!known) allPatterns.push_back(std::move(pattern));
    }
  }
  if (entries.size() > 1) {
    std::string all;
    for (const std::string& pattern : allPatterns) all += (all.empty() ? "" : " ") + pattern;
    entries.insert(entries.begin(), "All readable files (" + all + ")");
  }
  std::string filter;
  for (const std::string& entry : entries) filter += (filter.empty() ? "" : ";;") + entry;
  return filter;
}

}  // namespace platform
