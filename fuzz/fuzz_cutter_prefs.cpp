// The cutters' preferences reader: any file reads as settings the window can set.
#include "FuzzFile.h"
#include "cutter/core/PrefsLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::writeInput("QuillmarkAudio Prefs", data, size);
  platform::TextInputStream in =
      platform::TextInputStream::open(path, nullptr, cutter::PrefsLines::kMaxFileBytes);
  if (!in) return 0;
  const cutter::PrefsLines lines = cutter::PrefsLines::read(in);
  const bool inRange = lines.partLength >= cutter::PrefsLines::kShortestPartLength &&
                       lines.partLength <= cutter::PrefsLines::kLongestPartLength &&
                       lines.fileMode >= 1 && lines.fileMode <= 3 && lines.folderMode >= 1 &&
                       lines.folderMode <= 3 && (lines.dateMode == 0 || lines.dateMode == 1) &&
                       (lines.splitMode == 0 || lines.splitMode == 1);
  if (!inRange) __builtin_trap();
  return 0;
}
