#include "platform/media/PlayingLength.h"

#include "platform/media/FfmpegInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

// Where the search for the last packets starts when the container claims no
// length, or one longer than this (115 days): no real source plays longer.
constexpr std::int64_t kFarthestEnd = std::int64_t{10'000'000} * AV_TIME_BASE;

bool playsMedia(const AVStream& stream) {
  const AVMediaType type = stream.codecpar->codec_type;
  return (type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO) &&
         !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// Where the latest sound or picture packet read from here to the file's end
// ends, in AV_TIME_BASE units; lowest() when none is read.
std::int64_t latestPacketEnd(FfmpegInput& input, AVPacket& packet) {
  AVFormatContext& context = *input.context();
  std::int64_t latest = std::numeric_limits<std::int64_t>::lowest();
  input.armDeadline();
  while (av_read_frame(&context, &packet) >= 0) {
    const auto index = static_cast<unsigned>(packet.stream_index);
    const std::int64_t at = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    const std::int64_t length = std::max<std::int64_t>(packet.duration, 0);
    if (index < context.nb_streams && playsMedia(*context.streams[index]) && at != AV_NOPTS_VALUE &&
        at <= std::numeric_limits<std::int64_t>::max() - length) {
      latest = std::max(
          latest, av_rescale_q(at + length, context.streams[index]->time_base, AV_TIME_BASE_Q));
    }
    av_packet_unref(&packet);
  }
  return latest;
}

// Where the streams really end, in AV_TIME_BASE units: read from a seek
// near the claimed end, stepping back until packets turn up, since a seek
// past the last packet may find nothing to read.
std::int64_t streamsEnd(FfmpegInput& input, std::int64_t fileStart, std::int64_t claimedEnd) {
  AVFormatContext& context = *input.context();
  AVPacket* packet = av_packet_alloc();
  if (packet == nullptr) return fileStart;
  std::int64_t latest = std::numeric_limits<std::int64_t>::lowest();
  std::int64_t target = std::max(claimedEnd, fileStart);
  std::int64_t step = AV_TIME_BASE;
  for (;;) {
    input.armDeadline();
    // Seeking to the start cannot fail for being too late: read from there.
    const bool atStart = target <= fileStart;
    if (avformat_seek_file(&context, -1, std::numeric_limits<std::int64_t>::min(), target, target,
                           0) >= 0 ||
        atStart)
      latest = latestPacketEnd(input, *packet);
    if (latest != std::numeric_limits<std::int64_t>::lowest() || atStart) break;
    target = target - fileStart > step ? target - step : fileStart;
    step *= 4;
  }
  av_packet_free(&packet);
  input.armDeadline();
  avformat_seek_file(&context, -1, std::numeric_limits<std::int64_t>::min(), fileStart, fileStart,
                     0);
  return std::max(latest, fileStart);
}

// Where the latest packet the stream's index lists starts, in its time base;
// AV_NOPTS_VALUE where nothing is indexed. Packets an edit list leaves out do
// not count.
std::int64_t latestIndexedStart(AVStream& stream) {
  for (int entry = avformat_index_get_entries_count(&stream) - 1; entry >= 0; --entry) {
    const AVIndexEntry* indexed = avformat_index_get_entry(&stream, entry);
    if (indexed != nullptr && !(indexed->flags & AVINDEX_DISCARD_FRAME)) return indexed->timestamp;
  }
  return AV_NOPTS_VALUE;
}

// The same over the file's sound and picture streams, in AV_TIME_BASE units;
// lowest() where nothing is indexed.
std::int64_t latestIndexedStart(const AVFormatContext& context) {
  std::int64_t latest = std::numeric_limits<std::int64_t>::lowest();
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    AVStream& stream = *context.streams[i];
    const std::int64_t indexed = latestIndexedStart(stream);
    if (playsMedia(stream) && indexed != AV_NOPTS_VALUE)
      latest = std::max(latest, av_rescale_q(indexed, stream.time_base, AV_TIME_BASE_Q));
  }
  return latest;
}

}  // namespace

double playingSeconds(FfmpegInput& input) {
  const AVFormatContext& context = *input.context();
  const double fileStart = context.start_time != AV_NOPTS_VALUE
                               ? static_cast<double>(context.start_time) / AV_TIME_BASE
                               : 0.0;
  double longest = 0;
  bool media = false;
  bool everyLengthKnown = true;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    if (!playsMedia(stream)) continue;
    media = true;
    if (stream.duration == AV_NOPTS_VALUE || stream.duration < 0) {
      everyLengthKnown = false;
      continue;
    }
    const double start =
        stream.start_time != AV_NOPTS_VALUE ? stream.start_time * av_q2d(stream.time_base) : 0;
    longest = std::max(longest, start - fileStart + stream.duration * av_q2d(stream.time_base));
  }
  const bool claims = context.duration != AV_NOPTS_VALUE && context.duration > 0;
  const std::int64_t start = context.start_time != AV_NOPTS_VALUE ? context.start_time : 0;
  if (media && (start < -kFarthestEnd || start > kFarthestEnd)) return 0;
  if (media && !everyLengthKnown) {
    const std::int64_t claimedEnd =
        start + std::min(claims ? context.duration : kFarthestEnd, kFarthestEnd);
    return static_cast<double>(streamsEnd(input, start, claimedEnd) - start) / AV_TIME_BASE;
  }
  // Streams whose headers understate their lengths (an MP4 whose durations
  // say a hundredth of the truth): the index lists packets past the longest
  // claim, and the packets read from the last ones tell where they end.
  const std::int64_t indexed = latestIndexedStart(context);
  if (media && indexed > start && indexed <= start + kFarthestEnd &&
      static_cast<double>(indexed - start) / AV_TIME_BASE > longest)
    return static_cast<double>(streamsEnd(input, start, indexed) - start) / AV_TIME_BASE;
  if (!claims) return longest;
  const double claimed = static_cast<double>(context.duration) / AV_TIME_BASE;
  return media ? std::min(claimed, longest) : claimed;
}

double streamPlayingSeconds(AVStream& stream, double fileSeconds) {
  if (stream.duration == AV_NOPTS_VALUE || stream.duration < 0) return fileSeconds;
  const std::int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
  const std::int64_t indexed = latestIndexedStart(stream);
  if (indexed != AV_NOPTS_VALUE && __int128{indexed} - start > stream.duration) return fileSeconds;
  return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
}

}  // namespace platform
