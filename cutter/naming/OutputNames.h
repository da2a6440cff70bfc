#pragma once

#include "cutter/settings/SplitSettings.h"
#include "platform/core/Date.h"

#include <string>
#include <string_view>

namespace cutter {

// Names the split builds inside folders the user chose. Text from the user or
// from a file name becomes one path element only: "/" and NUL turn into "_".
std::string safeNamePart(std::string_view text);

// A name the user typed that must not be taken as a folder step ("." or "..").
bool isDotName(std::string_view name);

// The output folder's name for folder mode 1 (from the source) or 2 (the custom
// name): base, "_Split_" or "_", the date as day-month-year and "_" when it is
// included, then the folder number.
std::string SplitFolderName(int folderMode, std::string_view sourceBaseName,
                            std::string_view customName, bool withDate, const platform::Date& date,
                            int number);

// What the part files' names start with: the source's name, the custom
// prefix (each as one name element), or nothing when they are numbered alone.
std::string partPrefix(FileNaming naming, std::string_view sourceBaseName,
                       std::string_view customPrefix);

// The prefix as one name element, "0" for n from 1 to 9, n and the extension.
std::string numberedFileName(std::string_view prefix, int n, std::string_view extension);

// Part k (from 1): prefix, "_0" and k for 1 to 9, "_" and k from 10 on, then
// the extension (".AIFF").
std::string PartFileName(std::string_view prefix, int k, std::string_view extension);

// The temporary part movie of part k: "Temp ", 16 hex digits that stand for
// the prefix, "_" and k. Its length does not follow the prefix, so a long
// source name cannot make it longer than a file name may be.
std::string TempMovieName(std::string_view prefix, int k);

// Whether a file name fits the file system's limit (255 bytes).
bool fitsFileName(std::string_view name);

}  // namespace cutter
