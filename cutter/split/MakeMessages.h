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
// A chosen folder that is there but takes no files.
QString chosenFolderNotWritableMessage(const platform::FolderItem& folder);

// Markers that begin at or after the source's end hold nothing of it: how
// many there are, the first of them (its place from 1 and its start), and
// the source's duration, all in seconds.
QString markersPastEndMessage(int count, int first, double firstStart, double duration);

// What ends a split whose every remaining part would fail alike.
QString sourceUnreadableMessage(const platform::FolderItem& source);
// The source's path names another file now, or the same file written to.
QString sourceChangedMessage(const platform::FolderItem& source);
QString outputFolderGoneMessage(const platform::FolderItem& folder);
QString outputFolderNotWritableMessage(const platform::FolderItem& folder);
QString diskFullMessage(const platform::FolderItem& folder);
QString outOfMemoryMessage();
// The folder the temporary part movies go into.
QString temporaryFolderGoneMessage(const platform::FolderItem& folder);
QString temporaryFolderNotWritableMessage(const platform::FolderItem& folder);
QString temporaryDiskFullMessage(const platform::FolderItem& folder);

// A split that ran to its end without writing a single part file.
QString nothingWrittenMessage();

}  // namespace cutter
