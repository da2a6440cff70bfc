#pragma once

#include <cstdint>
#include <string>

namespace cutter {

enum class SplitMode : std::int32_t { ByTime = 0, ByMarkers = 1 };
// How the part files are named: after the source, with the user's prefix, or
// by number alone.
enum class FileNaming : std::int32_t { SourceName = 1, CustomPrefix = 2, NumbersOnly = 3 };
// Where the parts go: a new folder beside the source named after it, one
// beside the source with the user's name, or a folder the user selected.
enum class FolderChoice : std::int32_t { BesideSource = 1, CustomName = 2, Selected = 3 };

// What the user chose for the splits; the preferences file keeps it.
struct SplitSettings {
  // The part lengths the settings window can set: whole seconds, five digits.
  static constexpr std::int32_t kShortestPartLength = 1;
  static constexpr std::int32_t kLongestPartLength = 99999;
  // A length the window could not have set is this one, the first-run value.
  static constexpr std::int32_t kDefaultPartLength = 60;

  double partLength = kDefaultPartLength;  // seconds, time split
  SplitMode splitMode = SplitMode::ByTime;
  FileNaming fileNaming = FileNaming::SourceName;
  std::string filePrefix{};  // the custom prefix
  FolderChoice folderChoice = FolderChoice::BesideSource;
  std::string folderName{};  // the custom folder name, or the selected folder's path
  bool includeDate = true;
  bool versionCheck = false;

  bool operator==(const SplitSettings&) const = default;

  // A length the split can cut by: beyond the longest it is the longest,
  // below one second (or not a number) the default.
  static double validPartLength(double seconds);
  // A stored mode number the window has no button for selects the first.
  static FileNaming fileNamingOf(std::int32_t mode);
  static FolderChoice folderChoiceOf(std::int32_t mode);
  // The split buttons know 0 and 1; any other number is 1, as the window shows it.
  static SplitMode splitModeOf(std::int32_t mode);

  // The same settings with every value brought into its range.
  SplitSettings validated() const;
};

}  // namespace cutter
