// Desktop entries come from any package or user: every file reads into an
// entry, and a list holding it answers the naming function's lookups, without
// a crash.
#include "FuzzFile.h"
#include "platform/system/DesktopEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entry = platform::readDesktopEntry(fuzz::writeInput("fuzzed.desktop", data, size));
  if (!entry) return 0;
  // Twice, as a copy in another folder would be.
  const platform::DesktopEntries::Snapshot entries({*entry, *entry});
  entries.byId(entry->id);
  entries.byFilename(entry->filename);
  entries.byExecutable(entry->executable);
  entries.byExecutable(entry->script);
  entries.byCommandName(entry->commandName);
  entries.byWindowClass(entry->startupWMClass);
  return 0;
}
