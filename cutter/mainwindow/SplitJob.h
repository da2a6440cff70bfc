#pragma once

#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cutter {

// What one split works on, taken on the main thread when it starts. The
// worker reads only this, so nothing the window does meanwhile changes the
// source, the export type, the part count or the folder under it.
struct SplitJob {
  platform::FolderItem source;
  std::shared_ptr<const platform::EditableMovie> movie;
  std::string exportType;  // "AIFF" or "WAV"
  std::int32_t partCount = 0;
  double partLength = 0;        // seconds, time split
  platform::FolderItem folder;  // the output folder
  platform::FolderItem temporaryFolder;
  std::string prefix;
  std::string markers;  // the marker string, marker split
};

}  // namespace cutter
