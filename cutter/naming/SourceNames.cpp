#include "cutter/naming/SourceNames.h"

#include "platform/core/Strings.h"
#include "platform/files/FileTypes.h"

namespace cutter {
namespace {

bool endsWith(std::string_view name, std::string_view ending) {
  return platform::equalsIgnoreCase(platform::Right(name, platform::Len(ending)), ending);
}

std::string lessLast(std::string_view name, int count) {
  return platform::Left(name, platform::Len(name) - count);
}

}  // namespace

std::string fileTypeName(const platform::FolderItem& file) {
  const platform::FileTypeSet& types = platform::FileTypeSet::registered();
  for (const platform::FileType& type : types.types()) {
    if (types.matches(type.Name, file)) return type.Name;
  }
  return {};
}

std::string parsedNameFor(std::string_view displayName, std::string_view typeName) {
  using platform::equalsIgnoreCase;
  std::string stem;
  if (equalsIgnoreCase(typeName, "audio/aiff")) {
    if (endsWith(displayName, ".aiff")) stem = lessLast(displayName, 5);
    if (endsWith(displayName, ".aif")) stem = lessLast(displayName, 4);
  } else if (equalsIgnoreCase(typeName, "audio/wav")) {
    if (endsWith(displayName, ".wav")) stem = lessLast(displayName, 4);
  } else if (equalsIgnoreCase(typeName, "audio/x-sd2")) {
    if (endsWith(displayName, ".sd2")) stem = lessLast(displayName, 4);
  } else if (platform::CountFields(displayName, ".") >= 2) {
    stem = lessLast(displayName, 4);
  }
  return stem.empty() ? std::string(displayName) : stem;
}

}  // namespace cutter
