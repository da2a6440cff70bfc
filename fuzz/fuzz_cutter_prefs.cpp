// The cutters' preferences reader: any file reads as settings the window can set.
#include "FuzzFile.h"
#include "cutter/settings/PrefsLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::writeInput("QuillmarkAudio Prefs", data, size);
  platform::TextInputStream in =
      platform::TextInputStream::open(path, nullptr, cutter::PrefsLines::kMaxFileBytes);
  if (!in) return 0;
  const cutter::PrefsLines lines = cutter::PrefsLines::read(in);
  const cutter::SplitSettings& read = lines.settings;
  const bool inRange = read.partLength >= cutter::SplitSettings::kShortestPartLength &&
                       read.partLength <= cutter::SplitSettings::kLongestPartLength &&
                       read == read.validated();
  if (!inRange) __builtin_trap();
  return 0;
}
