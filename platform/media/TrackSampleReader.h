#pragma once

#include "platform/media/Movie.h"
#include "platform/media/SoundReader.h"
#include "platform/media/TrackSegment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// Random access to the decoded samples of one sound track of a movie: any
// stretch of its frames as interleaved floats of the track's channels, read
// through the track's segments from their sources. The player and the level
// meters take their sound from here, never back from the audio device.
class TrackSampleReader {
 public:
  // nullptr when the track (counted from 1) is not a sound track with a shape.
  static std::unique_ptr<TrackSampleReader> open(std::shared_ptr<const Movie> movie,
                                                 int trackIndex);

  int channels() const { return track_.Channels(); }
  int sampleRate() const { return track_.SampleRate(); }
  std::int64_t frames() const { return track_.Frames(); }

  // Replaces out with `count` frames from track frame `first`. Frames before
  // the start or after the end are silence; so is what a source fails to
  // deliver, and then the result is false.
  bool read(std::int64_t first, std::int64_t count, std::vector<float>& out);
  // The largest sample magnitude that is digital silence in the sources read
  // so far (SoundReader::digitalSilence).
  float digitalSilence() const { return digitalSilence_; }

 private:
  struct Source {
    std::unique_ptr<SoundReader> reader;
    std::int64_t next = 0;  // the frame the reader delivers next
  };
  using SourceKey = std::tuple<std::string, SourceKind, int>;

  TrackSampleReader(std::shared_ptr<const Movie> movie, const MovieTrack& track);
  Source* sourceFor(const TrackSegment& segment);
  bool readSource(Source& source, std::int64_t from, std::int64_t count, float* into);

  std::shared_ptr<const Movie> movie_;  // keeps the track alive
  const MovieTrack& track_;
  std::vector<std::int64_t> offsets_;  // the track frame each segment starts at
  std::map<SourceKey, Source> sources_;
  float digitalSilence_ = 0.0f;
};

}  // namespace platform
