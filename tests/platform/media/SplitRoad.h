#pragma once

#include "platform/media/EditableMovie.h"

#include <filesystem>
#include <string>

namespace media_test {

enum class PartType { Aiff, Wav };

// Cuts one part the way the cutter's split does: a new temporary movie,
// one sound track, one inserted segment, saved, opened again and exported at
// 16-bit 44.1 kHz stereo. Returns the exporter's Lasterror(), or 1 when a step
// before the export failed.
int cutPart(platform::EditableMovie& source, const std::filesystem::path& tempMovie, double start,
            double length, const std::filesystem::path& part, PartType type);

// The time split: parts of partLength seconds, the last one to the end,
// named prefix_01.<ext> and so on in outFolder. Returns the part files.
std::vector<std::filesystem::path> timeSplit(const std::filesystem::path& source, double partLength,
                                             PartType type, const std::filesystem::path& outFolder,
                                             const std::filesystem::path& tempFolder);

}  // namespace media_test
