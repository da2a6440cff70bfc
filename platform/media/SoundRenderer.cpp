#include "platform/media/SoundRenderer.h"

#include "platform/media/ChannelPairResampler.h"
#include "platform/media/ExactSoundReader.h"
#include "platform/media/FfmpegSoundReader.h"
#include "platform/media/Resampler.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace platform {
namespace {

// Frames of silence written at a time where a source ends before its segment.
constexpr std::int64_t kBufferFrames = 64 * 1024;
// Frames handed to one kernel copy between progress reports.
constexpr std::int64_t kRawChunkFrames = 2 * 1024 * 1024;
// Input frames a resampled segment is read from before its start (and at
// most after its end), far more than the filter reaches.
constexpr std::int64_t kLeadFrames = 8 * 1024;

}  // namespace

SoundRenderer::SoundRenderer(const MovieTrack& track, SoundWriter& writer, int outRate,
                             Progress progress, SoundSourceCarry* carry)
    : track_(track),
      writer_(writer),
      outRate_(outRate),
      progress_(std::move(progress)),
      carry_(carry),
      sources_(carry ? carry->take() : RenderedSources{}) {}

std::int64_t SoundRenderer::sourceOutputFrame(std::int64_t sourceFrame, std::int64_t inRate) const {
  return static_cast<std::int64_t>((static_cast<__int128>(sourceFrame) * outRate_ + inRate / 2) /
                                   inRate);
}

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

RenderedSource* SoundRenderer::sourceFor(const TrackSegment& segment) {
  RenderedSource& source = sources_[soundSourceKey(segment)];
  if (!source.reader) {
    if (segment.kind == SourceKind::Sndfile) {
      source.reader = openExactSoundReader(segment.source);
    } else {
      source.reader = FfmpegSoundReader::open(segment.source, segment.sourceStream);
    }
  }
  // A source that changed shape since the movie was made is not the same sound.
  if (!source.reader || !source.reader->format().sameShape(track_.format())) return nullptr;
  return &source;
}

std::optional<RawPcmLayout> SoundRenderer::byteCopy(const SoundReader& reader) const {
  const SoundFormat& format = reader.format();
  const auto raw = reader.rawLayout();
  if (!track_.frameAccurate() || format.sampleRate != outRate_ ||
      format.channels != writer_.channels() || !raw || raw->bytesPerSample != 2)
    return std::nullopt;
  return raw;
}

std::uint64_t SoundRenderer::dataPlaceInPage() {
  if (track_.segments().empty()) return 0;
  const TrackSegment& first = track_.segments().front();
  RenderedSource* source = sourceFor(first);
  const auto raw = source ? byteCopy(*source->reader) : std::nullopt;
  if (!raw) return 0;
  return (raw->dataOffset + static_cast<std::uint64_t>(first.start) * 2u *
                                static_cast<std::uint64_t>(track_.Channels())) %
         SoundWriter::kPageBytes;
}

MediaError SoundRenderer::run() {
  if (track_.SampleRate() <= 0 || track_.Channels() <= 0) return MediaError::NoSoundTrack;
  const bool exact = track_.frameAccurate();
  if (exact && static_cast<std::uint64_t>(outputFrameAt(track_.Frames())) * 2u *
                       static_cast<std::uint64_t>(writer_.channels()) >
                   writer_.maxDataBytes())
    return MediaError::TooLarge;

  for (const TrackSegment& segment : track_.segments()) {
    RenderedSource* source = sourceFor(segment);
    if (!source) return MediaError::InvalidMovie;
    SoundReader* reader = source->reader.get();
    if (exact && (!reader->frameAccurate() || segment.end() > reader->frames()))
      return MediaError::SourceEnded;

    const auto raw = byteCopy(*reader);
    const MediaError error = raw ? copyRaw(*raw, segment) : convert(*source, segment);
    if (error != MediaError::None) return error;
    doneBefore_ += segment.frames;
    if (!report(doneBefore_)) return MediaError::Cancelled;
  }
  if (carry_) carry_->keep(std::move(sources_));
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

MediaError SoundRenderer::startConversion(RenderedSource& source, const TrackSegment& segment,
                                          std::int64_t first) {
  auto& running = source.conversion;
  const bool exact = track_.frameAccurate();
  // Going on costs less than starting again while the part begins at most a
  // lead past where the conversion stands.
  if (exact && running && running->outRate == outRate_ &&
      running->outChannels == writer_.channels() && running->pendingAt <= first &&
      first - running->pendingEnd() <= kLeadFrames * outRate_ / track_.SampleRate())
    return MediaError::None;
  running.reset();

  SoundReader& reader = *source.reader;
  const std::int64_t inRate = reader.format().sampleRate;
  // 16-bit samples of the right shape are taken as they are, decoded where
  // the source is compressed.
  const bool asTheyAre = exact && inRate == outRate_ &&
                         reader.format().channels == writer_.channels() &&
                         reader.readsShortExactly();
  std::unique_ptr<SampleConverter> converter;
  if (!asTheyAre) {
    const int inChannels = reader.format().channels;
    if (inChannels == 2 && writer_.channels() == 2) {
      converter = ChannelPairResampler::create(static_cast<int>(inRate), outRate_);
    } else {
      converter =
          Resampler::create(static_cast<int>(inRate), inChannels, outRate_, writer_.channels());
    }
    if (!converter) return MediaError::BadFormat;
  }
  // The source is converted as one stream, and the segment is the stretch of
  // that stream its ends round to: parts cut at shared times join without a
  // seam, as if the whole source had been converted at once. The filter
  // starts a lead before the segment, on an input frame that falls on an
  // output frame, so its history has settled by the segment's first frame.
  // A decoded source plays from its start to its end, however long it turns
  // out to be.
  const std::int64_t step = inRate / std::gcd(inRate, static_cast<std::int64_t>(outRate_));
  const std::int64_t lead = asTheyAre ? 0 : kLeadFrames;
  const std::int64_t from =
      exact ? std::max<std::int64_t>(segment.start - lead, 0) / step * step : segment.start;
  if (!reader.seek(from)) return MediaError::Io;
  running = RenderedSource::Conversion{
      std::make_unique<ConversionAhead>(reader, std::move(converter), from),
      outRate_,
      writer_.channels(),
      from,
      sourceOutputFrame(from, inRate),
      {}};
  return MediaError::None;
}

MediaError SoundRenderer::convert(RenderedSource& source, const TrackSegment& segment) {
  const bool exact = track_.frameAccurate();
  const std::int64_t inRate = source.reader->format().sampleRate;
  const std::int64_t first = sourceOutputFrame(segment.start, inRate);
  const std::int64_t last =
      exact ? sourceOutputFrame(segment.end(), inRate) : std::numeric_limits<std::int64_t>::max();
  if (const MediaError error = startConversion(source, segment, first); error != MediaError::None)
    return error;
  RenderedSource::Conversion& stream = *source.conversion;

  const auto outChannels = static_cast<std::size_t>(writer_.channels());
  // Writes what of the pending output lies inside the segment; what lies
  // after it stays pending for the next part.
  auto emit = [&]() -> MediaError {
    const std::int64_t begin = std::clamp(first, stream.pendingAt, stream.pendingEnd());
    const std::int64_t end = std::clamp(last, begin, stream.pendingEnd());
    if (begin < end)
      if (const MediaError error = writer_.writeSamples(
              stream.pending.data() +
                  static_cast<std::size_t>(begin - stream.pendingAt) * outChannels,
              static_cast<std::uint64_t>(end - begin));
          error != MediaError::None)
        return error;
    stream.pending.erase(
        stream.pending.begin(),
        stream.pending.begin() + static_cast<std::ptrdiff_t>(end - stream.pendingAt) *
                                     static_cast<std::ptrdiff_t>(outChannels));
    stream.pendingAt = end;
    return MediaError::None;
  };

  if (const MediaError error = emit(); error != MediaError::None) return error;
  while (stream.pendingAt < last) {
    ConversionAhead::Block block = stream.ahead->next();
    if (block.kind == ConversionAhead::Block::Kind::Failed) return MediaError::Io;
    const bool ended = block.kind == ConversionAhead::Block::Kind::End;
    if (ended && exact && block.readTo < segment.end()) return MediaError::SourceEnded;
    stream.readTo = block.readTo;
    if (stream.pending.empty()) {
      std::swap(stream.pending, block.samples);
    } else {
      stream.pending.insert(stream.pending.end(), block.samples.begin(), block.samples.end());
    }
    stream.ahead->giveBack(std::move(block.samples));
    if (const MediaError error = emit(); error != MediaError::None) return error;
    if (ended) {
      // The source's end, with what the filter held: silence up to the frame
      // count the segment's ends give. Nothing goes on from here.
      while (exact && stream.pendingAt < last) {
        stream.pending.assign(static_cast<std::size_t>(kBufferFrames) * outChannels, 0);
        if (const MediaError error = emit(); error != MediaError::None) return error;
      }
      source.conversion.reset();
      break;
    }
    const std::int64_t done =
        std::clamp<std::int64_t>(stream.readTo - segment.start, 0, segment.frames);
    if (!report(doneBefore_ + done)) return MediaError::Cancelled;
  }
  // A source of inexact length is read afresh for every segment.
  if (!exact) source.conversion.reset();
  return MediaError::None;
}

}  // namespace platform
