#pragma once

#include "platform/files/AtomicFile.h"

#include <string>

namespace cutter {

// Tells the user that the preferences file could not be written; the program
// goes on with the settings it holds.
void reportPrefsWriteFailure(const platform::WriteResult& result);
// Tells the user that the file at path could not be read (errno errorCode);
// the program starts with its default settings.
void reportPrefsReadFailure(const std::string& path, int errorCode);

}  // namespace cutter
