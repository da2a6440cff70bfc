#pragma once

#include "platform/files/FileTypes.h"

#include <initializer_list>

namespace cutter {

// The program's file types, reached by their names ("audio/aiff"): the set
// that start-up registered.
platform::FileTypeSet& FileTypes();

// Makes `types` the program's file types, in this order; start-up calls it
// once, before App exists. Mac types and creators are kept for the record only.
void registerFileTypes(std::initializer_list<platform::FileType> types);

// Registers the audio cutter's file types.
void registerAudioFileTypes();

}  // namespace cutter
