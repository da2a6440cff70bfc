#pragma once

#include "platform/files/FileTypes.h"

namespace cutter {

// The program's file types, reached by their names ("audio/aiff"): the set
// that start-up registered.
platform::FileTypeSet& FileTypes();

// Registers the audio cutter's file types; start-up calls it once, before App
// exists. Mac types and creators are kept for the record only.
void registerAudioFileTypes();

}  // namespace cutter
