#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/MovieTrack.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The saved form of an editable movie: a small text file naming, for each
// track, the stretches of source files it plays, in the track's units (sample
// frames for sound, time-scale units for pictures).
//
//   QuillmarkEditList 1
//   track soun <rate> <channels> <bits> <pcm|float|decoded|compressed>
//   track vide <time scale> <width> <height>
//   segment <sndfile|ffmpeg> <stream> <start> <length> <source path, %XX-escaped>
//   end
//
// Exact sound tracks ("pcm", "float", and "decoded" for compressed samples
// of WAV or AIFF decoded with exact frames) hold sndfile segments; timed sound
// tracks ("compressed") and picture tracks hold ffmpeg segments. Source paths
// are absolute; bytes below 0x21, above 0x7E and '%' are escaped.
class EditListFile {
 public:
  using Tracks = std::vector<std::unique_ptr<MovieTrack>>;

  static std::string serialize(const Tracks& tracks);
  // nullopt for anything that is not a well-formed edit list.
  static std::optional<Tracks> parse(const std::string& text);

  static MediaError save(const std::filesystem::path& path, const Tracks& tracks);
  static std::optional<Tracks> load(const std::filesystem::path& path);
  // Whether path holds an edit list (so it may be replaced by a new one).
  static bool isEditList(const std::filesystem::path& path);
};

}  // namespace platform
