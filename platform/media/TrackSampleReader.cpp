#include "platform/media/TrackSampleReader.h"

#include "platform/media/ExactSoundReader.h"
#include "platform/media/FfmpegSoundReader.h"

#include <algorithm>

namespace platform {
namespace {

// Frames decoded and dropped at a time while a source that cannot seek is
// brought forward.
constexpr std::int64_t kSkipFrames = 16 * 1024;

}  // namespace

std::unique_ptr<TrackSampleReader> TrackSampleReader::open(std::shared_ptr<const Movie> movie,
                                                           int trackIndex) {
  if (!movie) return nullptr;
  const MovieTrack* track = movie->Track(trackIndex);
  if (track == nullptr || !track->isSound() || track->SampleRate() <= 0 || track->Channels() <= 0)
    return nullptr;
  return std::unique_ptr<TrackSampleReader>(new TrackSampleReader(std::move(movie), *track));
}

TrackSampleReader::TrackSampleReader(std::shared_ptr<const Movie> movie, const MovieTrack& track)
    : movie_(std::move(movie)), track_(track) {
  std::int64_t offset = 0;
  for (const TrackSegment& segment : track_.segments()) {
    offsets_.push_back(offset);
    offset += segment.frames;
  }
}

TrackSampleReader::Source* TrackSampleReader::sourceFor(const TrackSegment& segment) {
  SourceKey key{segment.source.string(), segment.kind, segment.sourceStream};
  auto found = sources_.find(key);
  if (found != sources_.end()) return found->second.reader ? &found->second : nullptr;
  std::unique_ptr<SoundReader> reader;
  if (segment.kind == SourceKind::Sndfile) {
    reader = openExactSoundReader(segment.source);
  } else {
    reader = FfmpegSoundReader::open(segment.source, segment.sourceStream);
  }
  // A source that changed shape since the movie was made is not its sound;
  // it is remembered as unreadable so it is not opened again on every read.
  if (reader && !reader->format().sameShape(track_.format())) reader.reset();
  if (reader) digitalSilence_ = std::max(digitalSilence_, reader->digitalSilence());
  Source& source = sources_[std::move(key)];
  source.reader = std::move(reader);
  return source.reader ? &source : nullptr;
}

bool TrackSampleReader::readSource(Source& source, std::int64_t from, std::int64_t count,
                                   float* into) {
  SoundReader& reader = *source.reader;
  if (source.next != from) {
    if (reader.frameAccurate()) {
      if (!reader.seek(from)) return false;
      source.next = from;
    } else {
      // Decoded sources only rewind to their start; reading on reaches the frame.
      if (from < source.next || source.next < 0) {
        if (!reader.seek(0)) return false;
        source.next = 0;
      }
      std::vector<float> skipped;
      while (source.next < from) {
        const std::int64_t take = std::min(kSkipFrames, from - source.next);
        skipped.resize(static_cast<std::size_t>(take * channels()));
        const std::int64_t got = reader.readFloat(skipped.data(), take);
        if (got <= 0) return false;
        source.next += got;
      }
    }
  }
  const std::int64_t got = reader.readFloat(into, count);
  if (got < 0) {
    source.next = -1;  // unknown: the next read seeks
    return false;
  }
  source.next = from + got;
  return got == count;
}

bool TrackSampleReader::read(std::int64_t first, std::int64_t count, std::vector<float>& out) {
  const auto width = static_cast<std::size_t>(channels());
  out.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) * width, 0.0f);
  bool complete = true;
  const std::vector<TrackSegment>& segments = track_.segments();
  const std::int64_t last = first + std::max<std::int64_t>(count, 0);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::int64_t begin = std::max(first, offsets_[i]);
    const std::int64_t end = std::min(last, offsets_[i] + segments[i].frames);
    if (begin >= end) continue;
    Source* source = sourceFor(segments[i]);
    float* into = out.data() + static_cast<std::size_t>(begin - first) * width;
    const std::int64_t from = segments[i].start + (begin - offsets_[i]);
    if (source == nullptr || !readSource(*source, from, end - begin, into)) complete = false;
  }
  return complete;
}

}  // namespace platform
