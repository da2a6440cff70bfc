#pragma once

#include "platform/media/EditableMovie.h"
#include "platform/media/SoundSourceCarry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace media_test {

enum class PartType { Aiff, Wav };

// The 16-bit PCM parts are written in: 44.1 kHz stereo, as the cutter
// writes them, unless told otherwise.
struct PartShape {
  int sampleRate = 44100;
  int channels = 2;
};

// Cuts one part the way the cutter's split does: a new temporary movie,
// one sound track, one inserted segment, saved, opened again and exported.
// Returns the exporter's Lasterror(), or 1 when a step before the export failed.
// The parts of one split share a carry.
int cutPart(platform::EditableMovie& source, const std::filesystem::path& tempMovie, double start,
            double length, const std::filesystem::path& part, PartType type, PartShape shape = {},
            std::shared_ptr<platform::SoundSourceCarry> carry = nullptr);

// The time split: parts of partLength seconds, the last one to the end,
// named prefix_01.<ext> and so on in outFolder, sharing one carry. Returns
// the part files.
std::vector<std::filesystem::path> timeSplit(const std::filesystem::path& source, double partLength,
                                             PartType type, const std::filesystem::path& outFolder,
                                             const std::filesystem::path& tempFolder,
                                             PartShape shape = {});

}  // namespace media_test
