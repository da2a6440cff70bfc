#include "cutter/videonaming/VideoNames.h"

#include "cutter/naming/OutputNames.h"
#include "cutter/videonaming/VideoOutputTypes.h"
#include "platform/core/Strings.h"

#include <vector>

namespace cutter::video {
namespace {

constexpr int kLongestName = 24;

// The extensions each file type loses, by the way the file came in.
struct TypeExtensions {
  std::string_view typeName;
  std::vector<std::string_view> dialog;
  std::vector<std::string_view> drop;
};

const std::vector<TypeExtensions>& typeExtensions() {
  static const std::vector<TypeExtensions> table = {
      {"video/avi", {".avi", ".vfw"}, {".avi", ".vfw"}},
      {"video/mpeg",
       {".mpeg", ".mpg", ".3gp", ".mpv", ".m4v"},
       {".mpeg", ".mpg", ".3gp", ".m4a", ".mpv", ".m4v"}},
      {"video/quicktime", {".mov", ".moov", ".qt", ".mp4"}, {".mov", ".moov", ".qt"}},
      {"video/DV", {".dv"}, {".dv"}},
      {"video/mp4", {".mp4", ".mpg4"}, {".mp4", ".mpg4"}},
  };
  return table;
}

}  // namespace

std::string parsedNameFor(std::string_view displayName, std::string_view typeName, Intake way) {
  const TypeExtensions* type = nullptr;
  for (const TypeExtensions& row : typeExtensions())
    if (platform::equalsIgnoreCase(typeName, row.typeName)) type = &row;
  const int length = platform::Len(displayName);
  std::string name;
  if (type != nullptr) {
    for (const std::string_view extension : way == Intake::Dialog ? type->dialog : type->drop) {
      const int cut = platform::Len(extension);
      if (platform::equalsIgnoreCase(platform::Right(displayName, cut), extension)) {
        name = platform::Left(displayName, length - cut);
        break;
      }
    }
  } else if (platform::InStr(displayName, ".") > 0) {
    name = platform::Left(displayName, length - 4);
  }
  if (name.empty()) name = displayName;
  return platform::Left(name, kLongestName);
}

std::optional<std::string> extensionFor(std::string_view menuText) {
  for (const ExporterRow& row : exporterRows())
    if (platform::equalsIgnoreCase(menuText, row.menuText)) return std::string(row.extension);
  return std::nullopt;
}

std::string PartFileName(std::string_view prefix, int n, std::string_view extension) {
  return numberedFileName(prefix, n, extension);
}

}  // namespace cutter::video
