#include "platform/media/DecodedSoundReader.h"

#include "platform/media/ByteFields.h"
#include "platform/media/FfmpegInput.h"
#include "platform/media/MediaBounds.h"
#include "platform/media/PcmLayoutProbe.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Bytes read and decoded at a time: few reads and decoder calls for a long
// stretch, little to decode again for a seek.
constexpr std::int64_t kPacketBytes = 64 * 1024;
// Frames kept decoded behind the reading position: a part resampled from a
// lead before its start finds them there after the part before it.
constexpr std::int64_t kHistoryFrames = 64 * 1024;
// No codec packs more sound frames into a byte than this, nor into one block
// more than the most: a header claiming so lies, and would cost gigabytes.
constexpr std::int64_t kMostFramesPerByte = 16;
constexpr std::int64_t kMostBlockFrames = 64 * 1024;

// The codecs whose every block of the header's size decodes to the same
// number of frames, so the blocks a file holds give its exact length. Others
// (MP3, AAC, AC-3, ...) pack frames of varying size under a nominal block
// size and are refused. Where a block carries all its decoder needs, decoding
// from any block gives what decoding the whole stream gives there.
struct BlockCodec {
  AVCodecID codec;
  bool standAlone;
  // A-law has no code for 0: its quietest value, 8 as 16 bits, is what a
  // digital silence becomes.
  float digitalSilence = 0.0f;
};
constexpr BlockCodec kBlockCodecs[] = {
    {AV_CODEC_ID_PCM_MULAW, true},     {AV_CODEC_ID_PCM_ALAW, true, 8 / 32768.0f},
    {AV_CODEC_ID_ADPCM_IMA_WAV, true}, {AV_CODEC_ID_ADPCM_MS, true},
    {AV_CODEC_ID_ADPCM_IMA_QT, false}, {AV_CODEC_ID_GSM_MS, false},
    {AV_CODEC_ID_GSM, false}};

const BlockCodec* blockCodec(AVCodecID codec) {
  for (const BlockCodec& known : kBlockCodecs)
    if (known.codec == codec) return &known;
  return nullptr;
}

// Decoded samples as floats; integers scaled so that 16-bit values come back
// exactly when written as 16 bits again.
float asFloat(std::uint8_t sample) { return (sample - 128) / 128.0f; }
float asFloat(std::int16_t sample) { return sample / 32768.0f; }
float asFloat(std::int32_t sample) { return static_cast<float>(sample / 2147483648.0); }
float asFloat(float sample) { return sample; }
float asFloat(double sample) { return static_cast<float>(sample); }

// Appends a frame's samples of type Sample to out, interleaved.
template <typename Sample>
void appendAs(const AVFrame& frame, bool planar, int channels, float* out) {
  for (int c = 0; c < channels; ++c) {
    const auto* data = reinterpret_cast<const Sample*>(frame.extended_data[planar ? c : 0]);
    const int stride = planar ? 1 : channels;
    const int first = planar ? 0 : c;
    float* into = out + c;
    for (int i = 0; i < frame.nb_samples; ++i)
      into[static_cast<std::size_t>(i) * channels] = asFloat(data[i * stride + first]);
  }
}

bool readableFormat(AVSampleFormat packed) {
  return packed == AV_SAMPLE_FMT_U8 || packed == AV_SAMPLE_FMT_S16 || packed == AV_SAMPLE_FMT_S32 ||
         packed == AV_SAMPLE_FMT_FLT || packed == AV_SAMPLE_FMT_DBL;
}

// Appends the frame's samples, interleaved; false when they are not in the
// stream's shape or in a sample format read here.
bool appendSamples(const AVFrame& frame, const SoundFormat& shape, std::vector<float>& out) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const AVSampleFormat packed = av_get_packed_sample_fmt(format);
  const int channels = shape.channels;
  if (frame.ch_layout.nb_channels != channels || frame.sample_rate != shape.sampleRate ||
      !readableFormat(packed) || frame.nb_samples < 0)
    return false;
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const std::size_t base = out.size();
  out.resize(base + static_cast<std::size_t>(frame.nb_samples) * channels);
  float* into = out.data() + base;
  switch (packed) {
    case AV_SAMPLE_FMT_U8:
      appendAs<std::uint8_t>(frame, planar, channels, into);
      break;
    case AV_SAMPLE_FMT_S16:
      appendAs<std::int16_t>(frame, planar, channels, into);
      break;
    case AV_SAMPLE_FMT_S32:
      appendAs<std::int32_t>(frame, planar, channels, into);
      break;
    case AV_SAMPLE_FMT_FLT:
      appendAs<float>(frame, planar, channels, into);
      break;
    default:
      appendAs<double>(frame, planar, channels, into);
      break;
  }
  return true;
}

// The decoded floats of 16-bit or smaller integers, as those integers again.
void toShorts(const float* samples, std::size_t count, std::int16_t* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(samples[i] * 32768.0f);
}

}  // namespace

struct DecodedSoundReader::Decoding {
  FileIdentity identity;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  std::vector<float> window;  // decoded frames from windowStart on, interleaved
  std::int64_t windowStart = 0;
  std::int64_t nextBlock = 0;  // the block the decoder takes next

  ~Decoding() {
    avcodec_free_context(&codec);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

namespace {

// The one decoder kept between readers, for the next reader of its file.
std::mutex keptLock;
std::unique_ptr<DecodedSoundReader::Decoding> keptDecoding;

}  // namespace

std::unique_ptr<DecodedSoundReader> DecodedSoundReader::open(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return nullptr;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  const PcmProbe probe = probePcmData(fd.get(), fileSize);
  if (probe.result != PcmProbeResult::Found || probe.chunk.integerPcm) return nullptr;

  // FFmpeg names the codec and its parameters from the header; the blocks
  // themselves are read here, from where our own reading of the header found them.
  const auto input = FfmpegInput::open(path, FfmpegInput::Streams::FromHeader);
  if (!input) return nullptr;
  const AVFormatContext& context = *input->context();
  const std::string_view demuxer = context.iformat->name;
  if ((demuxer != "wav" && demuxer != "aiff") || context.nb_streams != 1) return nullptr;
  const AVCodecParameters& parameters = *context.streams[0]->codecpar;
  const int channels = parameters.ch_layout.nb_channels;
  const BlockCodec* codec = blockCodec(parameters.codec_id);
  if (parameters.codec_type != AVMEDIA_TYPE_AUDIO || !codec ||
      !avcodec_find_decoder(parameters.codec_id) ||
      !MediaBounds::soundShapeIsReal(parameters.sample_rate, channels) ||
      channels != probe.chunk.channels || parameters.block_align <= 0)
    return nullptr;

  std::unique_ptr<DecodedSoundReader> reader(new DecodedSoundReader());
  reader->parameters_ = avcodec_parameters_alloc();
  if (!reader->parameters_ || avcodec_parameters_copy(reader->parameters_, &parameters) < 0)
    return nullptr;
  reader->blockBytes_ = parameters.block_align;
  reader->blockFrames_ = av_get_audio_frame_duration2(reader->parameters_, parameters.block_align);
  if (reader->blockFrames_ <= 0 || reader->blockFrames_ > kMostBlockFrames ||
      reader->blockFrames_ > kMostFramesPerByte * reader->blockBytes_)
    return nullptr;
  reader->blocks_ = static_cast<std::int64_t>(probe.chunk.chunkBytes /
                                              static_cast<std::uint64_t>(reader->blockBytes_));
  reader->dataOffset_ = probe.chunk.offset;
  reader->packetBlocks_ = std::max<std::int64_t>(1, kPacketBytes / reader->blockBytes_);
  reader->standAlone_ = codec->standAlone;
  reader->digitalSilence_ = codec->digitalSilence;
  reader->format_ = {parameters.sample_rate, channels, 0, SampleKind::Decoded};
  reader->identity_ = FileIdentity::of(st);
  reader->fd_ = std::move(fd);
  // A file cut off within its last block: the frames that block still holds.
  const auto tailBytes = static_cast<std::int64_t>(probe.chunk.chunkBytes %
                                                   static_cast<std::uint64_t>(reader->blockBytes_));
  const std::int64_t tailFrames =
      tailBytes > 0 ? reader->framesDecodedFrom(reader->blocks_, tailBytes) : 0;
  if (tailFrames > 0) {
    reader->tailBytes_ = tailBytes;
    reader->tailFrames_ = tailFrames;
    ++reader->blocks_;
  }
  reader->frames_ = reader->spanFrames(0, reader->blocks_);
  // The last block is padded: the fact chunk counts the frames written.
  const auto fact = static_cast<std::int64_t>(probe.chunk.factFrames);
  if (fact > 0 && fact < reader->frames_) reader->frames_ = fact;
  if (reader->frames_ <= 0) return nullptr;
  if (!reader->standAlone_) {
    std::lock_guard lock(keptLock);
    if (keptDecoding && keptDecoding->identity == reader->identity_)
      reader->decoding_ = std::move(keptDecoding);
  }
  // The decoder names its sample format once it is open.
  if (!reader->decoding_ && !reader->restartAt(0)) return nullptr;
  const AVSampleFormat decoded = av_get_packed_sample_fmt(reader->decoding_->codec->sample_fmt);
  reader->sixteenBit_ = decoded == AV_SAMPLE_FMT_U8 || decoded == AV_SAMPLE_FMT_S16;
  return reader;
}

DecodedSoundReader::~DecodedSoundReader() {
  if (decoding_ && !standAlone_ && !failed_) {
    std::lock_guard lock(keptLock);
    keptDecoding = std::move(decoding_);
  }
  avcodec_parameters_free(&parameters_);
}

std::int64_t DecodedSoundReader::windowFrames() const {
  return static_cast<std::int64_t>(decoding_->window.size()) / format_.channels;
}

bool DecodedSoundReader::seek(std::int64_t frame) {
  if (frame < 0 || frame > frames_) return false;
  position_ = frame;
  failed_ = false;
  return true;
}

std::unique_ptr<DecodedSoundReader::Decoding> DecodedSoundReader::newDecoding() const {
  auto decoding = std::make_unique<Decoding>();
  const AVCodec* decoder = avcodec_find_decoder(parameters_->codec_id);
  decoding->codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
  decoding->packet = av_packet_alloc();
  decoding->frame = av_frame_alloc();
  if (!decoding->codec || !decoding->packet || !decoding->frame ||
      avcodec_parameters_to_context(decoding->codec, parameters_) < 0)
    return nullptr;
  decoding->codec->thread_count = 1;
  if (avcodec_open2(decoding->codec, decoder, nullptr) < 0) return nullptr;
  decoding->identity = identity_;
  return decoding;
}

std::int64_t DecodedSoundReader::framesDecodedFrom(std::int64_t block, std::int64_t bytes) const {
  const auto decoding = newDecoding();
  if (!decoding || av_new_packet(decoding->packet, static_cast<int>(bytes)) < 0 ||
      !readAt(fd_.get(), dataOffset_ + static_cast<std::uint64_t>(block * blockBytes_),
              decoding->packet->data, static_cast<std::size_t>(bytes)) ||
      avcodec_send_packet(decoding->codec, decoding->packet) < 0)
    return 0;
  std::int64_t frames = 0;
  while (avcodec_receive_frame(decoding->codec, decoding->frame) == 0) {
    frames += decoding->frame->nb_samples;
    av_frame_unref(decoding->frame);
  }
  return std::clamp<std::int64_t>(frames, 0, blockFrames_ - 1);
}

std::int64_t DecodedSoundReader::spanBytes(std::int64_t first, std::int64_t count) const {
  const bool tail = tailFrames_ > 0 && first + count == blocks_;
  return count * blockBytes_ - (tail ? blockBytes_ - tailBytes_ : 0);
}

std::int64_t DecodedSoundReader::spanFrames(std::int64_t first, std::int64_t count) const {
  const bool tail = tailFrames_ > 0 && first + count == blocks_;
  return count * blockFrames_ - (tail ? blockFrames_ - tailFrames_ : 0);
}

bool DecodedSoundReader::restartAt(std::int64_t block) {
  decoding_ = newDecoding();
  if (!decoding_) return false;
  Decoding& decoding = *decoding_;
  decoding.windowStart = block * blockFrames_;
  decoding.nextBlock = block;
  return true;
}

bool DecodedSoundReader::decodeNext() {
  Decoding& d = *decoding_;
  if (d.nextBlock >= blocks_) return false;
  const std::int64_t count = std::min(packetBlocks_, blocks_ - d.nextBlock);
  const auto bytes = static_cast<std::size_t>(spanBytes(d.nextBlock, count));
  if (av_new_packet(d.packet, static_cast<int>(bytes)) < 0) return false;
  const bool read =
      readAt(fd_.get(), dataOffset_ + static_cast<std::uint64_t>(d.nextBlock * blockBytes_),
             d.packet->data, bytes);
  const int sent = read ? avcodec_send_packet(d.codec, d.packet) : -1;
  av_packet_unref(d.packet);
  if (!read || (sent < 0 && sent != AVERROR_INVALIDDATA)) return false;
  const std::size_t before = d.window.size();
  while (avcodec_receive_frame(d.codec, d.frame) == 0) {
    const bool shaped = appendSamples(*d.frame, format_, d.window);
    av_frame_unref(d.frame);
    if (!shaped) return false;
  }
  // Every block takes its own length whatever the decoder made of it (a
  // damaged block is silence), so each frame stays where the count puts it.
  d.window.resize(
      before + static_cast<std::size_t>(spanFrames(d.nextBlock, count) * format_.channels), 0.0f);
  d.nextBlock += count;
  return true;
}

bool DecodedSoundReader::reach(std::int64_t frame) {
  if (frame >= frames_) return false;
  const std::int64_t block = frame / blockFrames_;
  if (decoding_) {
    const std::int64_t start = decoding_->windowStart;
    if (frame >= start && frame < start + windowFrames()) return true;
  }
  // Only a decoder that starts again goes back; one whose blocks decode
  // alone starts at the frame's block rather than decode its way there.
  const bool behind = !decoding_ || frame < decoding_->windowStart;
  const bool farAhead = decoding_ && standAlone_ && block > decoding_->nextBlock + packetBlocks_;
  if ((behind || farAhead) && !restartAt(standAlone_ ? block : 0)) return false;
  Decoding& d = *decoding_;
  while (frame >= d.windowStart + windowFrames()) {
    if (!decodeNext()) return false;
    // Drop what lies far behind, now and then: erasing moves the rest. On a
    // long way ahead the whole window may lie behind.
    const std::int64_t drop = std::min(frame - kHistoryFrames - d.windowStart, windowFrames());
    if (drop >= kHistoryFrames) {
      d.window.erase(d.window.begin(),
                     d.window.begin() + static_cast<std::ptrdiff_t>(drop * format_.channels));
      d.windowStart += drop;
    }
  }
  return true;
}

template <typename Deliver>
std::int64_t DecodedSoundReader::read(std::int64_t frames, Deliver deliver) {
  if (failed_) return -1;
  const auto channels = static_cast<std::size_t>(format_.channels);
  std::int64_t done = 0;
  while (done < frames && position_ < frames_) {
    if (!reach(position_)) {
      failed_ = true;
      break;
    }
    const Decoding& d = *decoding_;
    const std::int64_t offset = position_ - d.windowStart;
    // The window may hold frames past the length a fact chunk gives.
    const std::int64_t take =
        std::min({frames - done, windowFrames() - offset, frames_ - position_});
    deliver(d.window.data() + static_cast<std::size_t>(offset) * channels,
            static_cast<std::size_t>(take) * channels, static_cast<std::size_t>(done) * channels);
    done += take;
    position_ += take;
  }
  return failed_ && done == 0 ? -1 : done;
}

std::int64_t DecodedSoundReader::readFloat(float* samples, std::int64_t frames) {
  return read(frames, [&](const float* window, std::size_t count, std::size_t at) {
    std::memcpy(samples + at, window, count * sizeof(float));
  });
}

std::int64_t DecodedSoundReader::readShort(std::int16_t* samples, std::int64_t frames) {
  if (!sixteenBit_) return -1;
  return read(frames, [&](const float* window, std::size_t count, std::size_t at) {
    toShorts(window, count, samples + at);
  });
}

}  // namespace platform
