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

// Packets about the size FFmpeg's own WAV and AIFF readers hand out.
constexpr std::int64_t kPacketBytes = 4096;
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

// One decoded sample as a float; integers scaled so that 16-bit values come
// back exactly when written as 16 bits again.
float sampleAt(AVSampleFormat packed, const std::uint8_t* data, int index) {
  switch (packed) {
    case AV_SAMPLE_FMT_U8:
      return (data[index] - 128) / 128.0f;
    case AV_SAMPLE_FMT_S16:
      return reinterpret_cast<const std::int16_t*>(data)[index] / 32768.0f;
    case AV_SAMPLE_FMT_S32:
      return static_cast<float>(reinterpret_cast<const std::int32_t*>(data)[index] / 2147483648.0);
    case AV_SAMPLE_FMT_FLT:
      return reinterpret_cast<const float*>(data)[index];
    case AV_SAMPLE_FMT_DBL:
      return static_cast<float>(reinterpret_cast<const double*>(data)[index]);
    default:
      return 0.0f;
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
  for (int c = 0; c < channels; ++c) {
    const std::uint8_t* data = frame.extended_data[planar ? c : 0];
    float* into = out.data() + base + c;
    for (int i = 0; i < frame.nb_samples; ++i)
      into[static_cast<std::size_t>(i) * channels] =
          sampleAt(packed, data, planar ? i : i * channels + c);
  }
  return true;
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
  reader->frames_ = reader->blocks_ * reader->blockFrames_;
  if (reader->frames_ <= 0) return nullptr;
  reader->dataOffset_ = probe.chunk.offset;
  reader->packetBlocks_ = std::max<std::int64_t>(1, kPacketBytes / reader->blockBytes_);
  reader->standAlone_ = codec->standAlone;
  reader->digitalSilence_ = codec->digitalSilence;
  reader->format_ = {parameters.sample_rate, channels, 0, SampleKind::Decoded};
  reader->identity_ = FileIdentity::of(st);
  reader->fd_ = std::move(fd);
  if (!reader->standAlone_) {
    std::lock_guard lock(keptLock);
    if (keptDecoding && keptDecoding->identity == reader->identity_)
      reader->decoding_ = std::move(keptDecoding);
  }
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

bool DecodedSoundReader::restartAt(std::int64_t block) {
  decoding_.reset();
  auto decoding = std::make_unique<Decoding>();
  const AVCodec* decoder = avcodec_find_decoder(parameters_->codec_id);
  decoding->codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
  decoding->packet = av_packet_alloc();
  decoding->frame = av_frame_alloc();
  if (!decoding->codec || !decoding->packet || !decoding->frame ||
      avcodec_parameters_to_context(decoding->codec, parameters_) < 0)
    return false;
  decoding->codec->thread_count = 1;
  if (avcodec_open2(decoding->codec, decoder, nullptr) < 0) return false;
  decoding->identity = identity_;
  decoding->windowStart = block * blockFrames_;
  decoding->nextBlock = block;
  decoding_ = std::move(decoding);
  return true;
}

bool DecodedSoundReader::decodeNext() {
  Decoding& d = *decoding_;
  if (d.nextBlock >= blocks_) return false;
  const std::int64_t count = std::min(packetBlocks_, blocks_ - d.nextBlock);
  const auto bytes = static_cast<std::size_t>(count * blockBytes_);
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
  d.window.resize(before + static_cast<std::size_t>(count * blockFrames_ * format_.channels), 0.0f);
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

std::int64_t DecodedSoundReader::readFloat(float* samples, std::int64_t frames) {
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
    const std::int64_t take = std::min(frames - done, windowFrames() - offset);
    std::memcpy(samples + static_cast<std::size_t>(done) * channels,
                d.window.data() + static_cast<std::size_t>(offset) * channels,
                static_cast<std::size_t>(take) * channels * sizeof(float));
    done += take;
    position_ += take;
  }
  return failed_ && done == 0 ? -1 : done;
}

}  // namespace platform
