#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cutter::video {

// How a source came in: the two take different extension lists.
enum class Intake { Dialog, Drop };

// The source's name as the split names its output: the display name less
// the extension its file type lists for that way in (the open dialog's
// "video/quicktime" also takes ".mp4", the drop's "video/mpeg" also ".m4a");
// for another type the last four characters of a name holding a point; the
// whole name when that leaves nothing; at most 24 characters. Types and
// extensions match without regard to case.
std::string parsedNameFor(std::string_view displayName, std::string_view typeName, Intake way);

// The part extension of an export type's menu text in the exporter table
// (VideoOutputTypes.h): "Quicktime Movie" is ".mov"; nullopt for another text.
std::optional<std::string> extensionFor(std::string_view menuText);

// Part n's file: the prefix (which ends in "_" unless it is empty), "0" for
// parts 1 to 9, n, the extension: Holiday_01.mov, Holiday_12.mov, 01.mov.
std::string PartFileName(std::string_view prefix, int n, std::string_view extension);

}  // namespace cutter::video
