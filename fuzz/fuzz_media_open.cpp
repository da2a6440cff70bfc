// Opening media: any file opens with sane tracks or is refused, never a crash.
// The first byte picks the file's extension; for SD2 the next two give the
// length of the resource fork ("._name") that follows, then the data fork.
#include "FuzzFile.h"
#include "platform/media/ExactSoundReader.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/Movie.h"
#include "platform/media/TimedTracks.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<const char*, 8> kNames = {"in.wav", "in.aiff", "in.sd2", "in.mp3",
                                               "in.mov", "in.mkv",  "in.au",  "in.avi"};

void check(const platform::MovieTrack& track) {
  if (track.isSound() &&
      !platform::MediaBounds::soundShapeIsReal(track.SampleRate(), track.Channels()))
    __builtin_trap();
}

// The samples of a source with exact frames: the start, then a stretch from
// the middle, as a split's parts read them.
void readSamples(const std::string& path) {
  const auto reader = platform::openExactSoundReader(path);
  if (!reader) return;
  const std::int64_t frames = reader->frames();
  std::vector<float> samples(4096 * static_cast<std::size_t>(reader->format().channels));
  for (const std::int64_t from : {std::int64_t{0}, frames / 2}) {
    if (!reader->seek(from)) __builtin_trap();
    const std::int64_t got = reader->readFloat(samples.data(), 4096);
    if (got > 4096 || got > frames - from) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string name = kNames[data[0] % kNames.size()];
  ++data;
  --size;
  if (name == "in.sd2") {
    if (size < 2) return 0;
    const std::size_t fork = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    fuzz::writeInput("._" + name, data + 2, fork);
    data += 2 + fork;
    size -= 2 + fork;
  }
  const std::string path = fuzz::writeInput(name, data, size);
  if (const auto movie = platform::Movie::open(path))
    for (int i = 1; i <= movie->TrackCount(); ++i) check(*movie->Track(i));
  readSamples(path);
  // The video cutter's open.
  for (const auto& track : platform::timedTracks(path)) check(*track);
  return 0;
}
