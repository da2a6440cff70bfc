#pragma once

#include "platform/files/FileIdentity.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cutter {

// What one split works on, taken on the main thread when it starts. The
// worker reads only this, so nothing the window does meanwhile changes the
// source, the part count, the names or the folder under it.
struct SplitJob {
  platform::FolderItem source;
  // The source as it was when it was opened; nullopt when not known. A
  // source that is no longer that file ends the split.
  std::optional<platform::FileIdentity> sourceIdentity;
  std::shared_ptr<const platform::EditableMovie> movie;
  bool byMarkers = false;
  std::int32_t partCount = 0;
  double partLength = 0;  // seconds, time split
  std::string markers;    // the marker string, marker split
  std::string extension;  // of the part files: ".AIFF", ".mov"
  // Part n's file name in folder; each cutter numbers its parts its own way.
  std::function<std::string(int n)> partFileName;
  platform::FolderItem folder;  // the output folder
  bool madeFolder = false;      // the split created folder (rather than the user choosing it)
  // Where the temporary part movies go; the runner keeps them in the output
  // folder when this is invalid or takes no files.
  platform::FolderItem temporaryFolder;
  std::string prefix;  // safe as one name element; names the temporary part movies
};

}  // namespace cutter
