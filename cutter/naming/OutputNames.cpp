#include "cutter/naming/OutputNames.h"

#include "platform/core/Strings.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace cutter {

std::string safeNamePart(std::string_view text) {
  std::string safe(text);
  for (char& c : safe) {
    if (c == '/' || c == '\0') c = '_';
  }
  return safe;
}

bool isDotName(std::string_view name) { return name == "." || name == ".."; }

std::string SplitFolderName(int folderMode, std::string_view sourceBaseName,
                            std::string_view customName, bool withDate, const platform::Date& date,
                            int number) {
  std::string name =
      folderMode == 1 ? safeNamePart(sourceBaseName) + "_Split_" : safeNamePart(customName) + "_";
  if (withDate) {
    name += platform::Str(date.Day()) + "-" + platform::Str(date.Month()) + "-" +
            platform::Str(date.Year()) + "_";
  }
  return name + platform::Str(number);
}

std::string partPrefix(FileNaming naming, std::string_view sourceBaseName,
                       std::string_view customPrefix) {
  switch (naming) {
    case FileNaming::SourceName:
      return safeNamePart(sourceBaseName);
    case FileNaming::CustomPrefix:
      return safeNamePart(customPrefix);
    case FileNaming::NumbersOnly:
      break;
  }
  return {};
}

std::string numberedFileName(std::string_view prefix, int n, std::string_view extension) {
  return safeNamePart(prefix) + (n < 10 ? "0" : "") + platform::Str(n) + std::string(extension);
}

std::string PartFileName(std::string_view prefix, int k, std::string_view extension) {
  return numberedFileName(std::string(prefix) + "_", k, extension);
}

std::string TempMovieName(std::string_view prefix, int k) {
  // FNV-1a: distinct prefixes give distinct names in practice, and the
  // temporary folder is the run's own.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : prefix) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return "Temp " + std::string(digits) + "_" + platform::Str(k);
}

bool fitsFileName(std::string_view name) { return !name.empty() && name.size() <= NAME_MAX; }

}  // namespace cutter
