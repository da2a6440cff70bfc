#include "platform/media/SoundRenderer.h"

#include "platform/media/FfmpegSoundReader.h"
#include "platform/media/Resampler.h"
#include "platform/media/SndfileSoundReader.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {
namespace {

// The fixed buffer that bounds memory whatever the length of the source.
constexpr std::int64_t kBufferFrames = 64 * 1024;
// Frames handed to one kernel copy between progress reports.
constexpr std::int64_t kRawChunkFrames = 2 * 1024 * 1024;

}  // namespace

SoundRenderer::SoundRenderer(const MovieTrack& track, PcmWriter& writer, int outRate,
                             Progress progress)
    : track_(track), writer_(writer), outRate_(outRate), progress_(std::move(progress)) {}

std::int64_t SoundRenderer::outputFrameAt(std::int64_t inputFrame) const {
  // Rounded to the nearest frame from the start of the track, so the parts of
  // consecutive segments meet exactly.
  const auto rate = static_cast<__int128>(track_.SampleRate());
  return static_cast<std::int64_t>((static_cast<__int128>(inputFrame) * outRate_ + rate / 2) /
                                   rate);
}

bool SoundRenderer::report(std::int64_t framesDone) {
  const std::int64_t total = std::max<std::int64_t>(track_.Frames(), 1);
  return !progress_ || progress_(std::min(1.0, static_cast<double>(framesDone) / total));
}

SoundReader* SoundRenderer::readerFor(const TrackSegment& segment) {
  SourceKey key{segment.source.string(), segment.kind, segment.sourceStream};
  auto found = readers_.find(key);
  if (found != readers_.end()) return found->second.get();
  std::unique_ptr<SoundReader> reader;
  if (segment.kind == SourceKind::Sndfile) {
    reader = SndfileSoundReader::open(segment.source);
  } else {
    reader = FfmpegSoundReader::open(segment.source, segment.sourceStream);
  }
  // A source that changed shape since the movie was made is not the same sound.
  if (!reader || !reader->format().sameShape(track_.format())) return nullptr;
  return readers_.emplace(std::move(key), std::move(reader)).first->second.get();
}

MediaError SoundRenderer::run() {
  if (track_.SampleRate() <= 0 || track_.Channels() <= 0) return MediaError::NoSoundTrack;
  const bool exact = track_.frameAccurate();
  if (exact && static_cast<std::uint64_t>(outputFrameAt(track_.Frames())) * 2u *
                       static_cast<std::uint64_t>(writer_.channels()) >
                   PcmWriter::kMaxDataBytes)
    return MediaError::TooLarge;

  for (const TrackSegment& segment : track_.segments()) {
    SoundReader* reader = readerFor(segment);
    if (!reader) return MediaError::InvalidMovie;
    if (exact && (!reader->frameAccurate() || segment.end() > reader->frames()))
      return MediaError::SourceEnded;

    const SoundFormat& format = reader->format();
    const bool sameShape = format.sampleRate == outRate_ && format.channels == writer_.channels();
    const auto raw = reader->rawLayout();
    MediaError error;
    if (sameShape && exact && raw && raw->bytesPerSample == 2) {
      error = copyRaw(*raw, segment);
    } else if (sameShape && exact && format.readsAsShortExactly()) {
      error = copyShort(*reader, segment);
    } else {
      error = resample(*reader, segment, outputFrameAt(doneBefore_));
    }
    if (error != MediaError::None) return error;
    doneBefore_ += segment.frames;
    if (!report(doneBefore_)) return MediaError::Cancelled;
  }
  return MediaError::None;
}

MediaError SoundRenderer::copyRaw(const RawPcmLayout& layout, const TrackSegment& segment) {
  const auto frameBytes = static_cast<std::uint64_t>(2 * track_.Channels());
  for (std::int64_t done = 0; done < segment.frames;) {
    const std::int64_t take = std::min(kRawChunkFrames, segment.frames - done);
    const std::uint64_t offset =
        layout.dataOffset + static_cast<std::uint64_t>(segment.start + done) * frameBytes;
    if (const MediaError error =
            writer_.copyRaw(layout.fd, offset, static_cast<std::uint64_t>(take), layout.bigEndian);
        error != MediaError::None)
      return error;
    done += take;
    if (!report(doneBefore_ + done)) return MediaError::Cancelled;
  }
  return MediaError::None;
}

MediaError SoundRenderer::copyShort(SoundReader& reader, const TrackSegment& segment) {
  if (!reader.seek(segment.start)) return MediaError::Io;
  std::vector<std::int16_t> buffer(static_cast<std::size_t>(kBufferFrames * track_.Channels()));
  for (std::int64_t done = 0; done < segment.frames;) {
    const std::int64_t want = std::min(kBufferFrames, segment.frames - done);
    const std::int64_t got = reader.readShort(buffer.data(), want);
    if (got < 0) return MediaError::Io;
    if (got == 0) return MediaError::SourceEnded;
    if (const MediaError error =
            writer_.writeSamples(buffer.data(), static_cast<std::uint64_t>(got));
        error != MediaError::None)
      return error;
    done += got;
    if (!report(doneBefore_ + done)) return MediaError::Cancelled;
  }
  return MediaError::None;
}

MediaError SoundRenderer::resample(SoundReader& reader, const TrackSegment& segment,
                                   std::int64_t firstOut) {
  const bool exact = track_.frameAccurate();
  if (!reader.seek(segment.start)) return MediaError::Io;
  auto resampler = Resampler::create(reader.format().sampleRate, reader.format().channels, outRate_,
                                     writer_.channels());
  if (!resampler) return MediaError::BadFormat;
  // An exact segment gets exactly the frames its ends round to; the filter's
  // own count may differ by a frame, which is trimmed or padded with silence.
  // A decoded source plays to its end, however long it turns out to be.
  std::int64_t wanted = exact ? outputFrameAt(doneBefore_ + segment.frames) - firstOut
                              : std::numeric_limits<std::int64_t>::max();
  const auto outChannels = static_cast<std::size_t>(writer_.channels());
  std::vector<float> input(static_cast<std::size_t>(kBufferFrames * reader.format().channels));
  std::vector<std::int16_t> output;
  auto emit = [&]() -> MediaError {
    const auto frames =
        std::min<std::int64_t>(static_cast<std::int64_t>(output.size() / outChannels), wanted);
    if (frames <= 0) return MediaError::None;
    wanted -= frames;
    return writer_.writeSamples(output.data(), static_cast<std::uint64_t>(frames));
  };

  const std::int64_t toRead = exact ? segment.frames : std::numeric_limits<std::int64_t>::max();
  for (std::int64_t done = 0; done < toRead;) {
    const std::int64_t got = reader.readFloat(input.data(), std::min(kBufferFrames, toRead - done));
    if (got < 0) return MediaError::Io;
    if (got == 0) {
      if (exact) return MediaError::SourceEnded;
      break;
    }
    if (!resampler->convert(input.data(), static_cast<int>(got), output)) return MediaError::Io;
    if (const MediaError error = emit(); error != MediaError::None) return error;
    done += got;
    if (!report(doneBefore_ + std::min(done, segment.frames))) return MediaError::Cancelled;
  }
  if (!resampler->flush(output)) return MediaError::Io;
  if (const MediaError error = emit(); error != MediaError::None) return error;
  if (exact && wanted > 0) {
    output.assign(static_cast<std::size_t>(std::min(wanted, kBufferFrames)) * outChannels, 0);
    while (wanted > 0)
      if (const MediaError error = emit(); error != MediaError::None) return error;
  }
  return MediaError::None;
}

}  // namespace platform
