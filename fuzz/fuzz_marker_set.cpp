// The marker-set reader: any file gives rows or a message, never a crash.
#include "FuzzFile.h"
#include "cutter/markerdata/MarkerSetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cutter::MarkerSetContent content =
      cutter::readMarkerSet(fuzz::writeInput("Set.qmr", data, size));
  if (content.ok != content.problem.empty()) __builtin_trap();
  if (content.rows.size() > cutter::kMaxMarkerSetRows) __builtin_trap();
  return 0;
}
