#pragma once

#include "platform/files/FolderItem.h"

#include <QString>

#include <string>

namespace cutter {

// What both cutters tell the user when Make cannot find or make the output
// folder.
QString folderMissingMessage();
QString folderNotCreatedMessage(const platform::FolderItem& folder);
QString nameRefusedMessage(const std::string& name);
// A part file name longer than a file name may be.
QString nameTooLongMessage(const std::string& name);

}  // namespace cutter
