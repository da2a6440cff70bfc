#pragma once

#include <optional>

namespace cutter {

// The silence finder's indicator: what the readings said last.
enum class SilenceIndicator {
  Neither,  // no reading while playing yet
  Sound,    // red
  Silence,  // green
};

// One silence found: where it began and where the sound came back.
struct FoundSilence {
  double start = 0;
  double end = 0;
  double length() const { return end - start; }
};

// Whether the sound is silent after a meter reading of `channels` channels
// with levels 0..255: one or two channels at or below the threshold each. A
// reading of any other channel count (0: none could be read) decides
// nothing, and `silent` keeps its value.
bool silentAfterReading(bool silent, int channels, int left, int right, int sensitivity);

// The detection state carried from one reading to the next.
struct SilenceDetector {
  SilenceIndicator indicator = SilenceIndicator::Neither;
  // Where the current or last silence began; 0 for none yet.
  double starttime = 0;

  // One step while playing, at position `pos` in seconds. A silence begins
  // only after sound; it is found when sound comes back after it lasted at
  // least `minimumSeconds`. A silence at the very start of the movie, or one
  // still running at its end, is never found.
  std::optional<FoundSilence> step(bool silent, double pos, int minimumSeconds);
};

}  // namespace cutter
