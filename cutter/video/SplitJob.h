#pragma once

#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cutter::video {

// What one video split works on, taken on the main thread when it starts.
// The worker reads only this, so nothing the window does meanwhile changes
// the source, the export type, the frame size, the part count or the folder
// under it.
struct SplitJob {
  platform::FolderItem source;
  std::shared_ptr<const platform::EditableMovie> movie;
  std::string fileHandler;  // the part extension, ".mov" to ".dv"
  std::string exporterKey;  // the time split's extension or the marker split's menu text
  std::int32_t partCount = 0;
  double partLength = 0;  // seconds, time split
  platform::FolderItem folder;
  bool madeFolder = false;  // the split created folder (rather than the user choosing it)
  platform::FolderItem temporaryFolder;
  std::string prefix;   // safe as one name element
  std::string markers;  // the marker string, marker split
  int frameSizeRow = 0;
};

}  // namespace cutter::video
