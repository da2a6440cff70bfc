#include "platform/media/SndfileSoundReader.h"

#include "platform/media/AppleDoubleFork.h"
#include "platform/media/ByteFields.h"
#include "platform/media/MediaBounds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

enum class Container { None, RiffOrForm, SoundDesigner };

// The data fork of an SD2 file is bare samples; only its name and resource
// fork say what it is, so the extension decides whether libsndfile looks.
Container sniff(int fd, const std::filesystem::path& path) {
  unsigned char head[12];
  if (::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head)) {
    const bool riff = (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0) &&
                      std::memcmp(head + 8, "WAVE", 4) == 0;
    const bool form = std::memcmp(head, "FORM", 4) == 0 && (std::memcmp(head + 8, "AIFF", 4) == 0 ||
                                                            std::memcmp(head + 8, "AIFC", 4) == 0);
    if (riff || form) return Container::RiffOrForm;
  }
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".sd2" ? Container::SoundDesigner : Container::None;
}

bool acceptedMajor(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_AIFF:
    case SF_FORMAT_SD2:
      return true;
    default:
      return false;
  }
}

// Sample kinds decoded exactly and seekable to any frame.
bool describe(int format, SoundFormat& out) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      out.bitsPerSample = 8;
      break;
    case SF_FORMAT_PCM_16:
      out.bitsPerSample = 16;
      break;
    case SF_FORMAT_PCM_24:
      out.bitsPerSample = 24;
      break;
    case SF_FORMAT_PCM_32:
      out.bitsPerSample = 32;
      break;
    case SF_FORMAT_FLOAT:
      out.bitsPerSample = 32;
      out.kind = SampleKind::Float;
      return true;
    case SF_FORMAT_DOUBLE:
      out.bitsPerSample = 64;
      out.kind = SampleKind::Float;
      return true;
    default:
      return false;
  }
  out.kind = SampleKind::Pcm;
  return true;
}

// The header fields that tell libsndfile how far the samples of a file
// written to its end run.
std::vector<PatchedHeaderIo::Field> correctedSizes(const PcmDataChunk& chunk, bool wav,
                                                   std::uint64_t fileSize) {
  constexpr std::uint64_t kMost = 0xFFFFFFFF;
  const auto container = static_cast<std::uint32_t>(std::min(fileSize - 8, kMost));
  if (wav)
    return {{chunk.containerSizeAt, container, false},
            {chunk.chunkSizeAt, static_cast<std::uint32_t>(std::min(chunk.bytes, kMost)), false}};
  // The SSND size counts its offset and block size fields and any padding.
  const std::uint64_t ssnd = chunk.offset + chunk.bytes - (chunk.chunkSizeAt + 4);
  return {{chunk.containerSizeAt, container, true},
          {chunk.chunkSizeAt, static_cast<std::uint32_t>(std::min(ssnd, kMost)), true},
          {chunk.frameCountAt,
           static_cast<std::uint32_t>(
               std::min(chunk.bytes / std::max<std::uint64_t>(chunk.frameBytes(), 1), kMost)),
           true}};
}

}  // namespace

std::unique_ptr<SndfileSoundReader> SndfileSoundReader::open(const std::filesystem::path& path,
                                                             bool* damaged, bool* compressed) {
  bool ignored = false;
  bool& broken = damaged ? *damaged : ignored;
  broken = false;
  bool ignoredKind = false;
  bool& undecoded = compressed ? *compressed : ignoredKind;
  undecoded = false;
  // Non-blocking, so a FIFO or device under a media name cannot hang the open.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return nullptr;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  const Container container = sniff(fd.get(), path);
  if (container == Container::None) return nullptr;

  SF_INFO info{};
  std::unique_ptr<PatchedHeaderIo> io;  // outlives the file that reads through it
  SndfilePtr file;
  PcmProbe probe;
  if (container == Container::RiffOrForm) {
    probe = probePcmData(fd.get(), fileSize);
    broken = probe.result == PcmProbeResult::Truncated;
    if (broken) return nullptr;
    if (probe.chunk.toFileEnd) {
      unsigned char head[4];
      const bool wav = readAt(fd.get(), 0, head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0;
      io = std::make_unique<PatchedHeaderIo>(fd.get(), fileSize,
                                             correctedSizes(probe.chunk, wav, fileSize));
      file.reset(sf_open_virtual(io->callbacks(), SFM_READ, &info, io.get()));
    } else {
      file.reset(sf_open_fd(fd.get(), SFM_READ, &info, SF_FALSE));
    }
  } else {
    // libsndfile finds the resource fork beside the data fork by the path and
    // would open it unchecked; it is given a checked copy instead.
    if (const auto staged = AppleDoubleFork::stage(path, fd.get()))
      file.reset(sf_open(staged->path().c_str(), SFM_READ, &info));
  }
  // Samples libsndfile leaves to others: a sound header whose samples are
  // not plain integers, or that libsndfile does not read at all.
  const bool foreignSamples = container == Container::RiffOrForm &&
                              probe.result == PcmProbeResult::Found && !probe.chunk.integerPcm;
  SoundFormat described;
  if (foreignSamples && (!file || !describe(info.format, described))) {
    undecoded = true;
    return nullptr;
  }
  broken = !file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0;
  if (broken || !acceptedMajor(info.format)) return nullptr;
  const bool soundDesigner = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_SD2;
  if ((container == Container::SoundDesigner) != soundDesigner) return nullptr;

  auto reader = std::unique_ptr<SndfileSoundReader>(
      new SndfileSoundReader(std::move(fd), std::move(io), std::move(file), info));
  if (!describe(info.format, reader->format_)) return nullptr;
  // A header that lies about the rate, the channels or the length is damage,
  // and so is one without a whole sound frame behind it.
  const int bytesPerSample = std::max(1, reader->format_.bitsPerSample / 8);
  broken = info.frames == 0 || !MediaBounds::soundShapeIsReal(info.samplerate, info.channels) ||
           !MediaBounds::samplesFitFile(info.frames, info.channels, bytesPerSample, fileSize);
  if (broken) return nullptr;
  if (soundDesigner) {
    // The data fork holds nothing but big-endian samples.
    probe.result = PcmProbeResult::Found;
    probe.chunk = {0,
                   fileSize,
                   info.channels,
                   reader->format_.bitsPerSample,
                   true,
                   reader->format_.kind == SampleKind::Pcm};
  }
  reader->raw_ = directLayout(probe, *reader, fileSize);
  return reader;
}

std::optional<RawPcmLayout> SndfileSoundReader::directLayout(const PcmProbe& probe,
                                                             const SndfileSoundReader& reader,
                                                             std::uint64_t fileSize) {
  // Direct copies only where our reading of the header agrees with libsndfile's.
  const PcmDataChunk& chunk = probe.chunk;
  const SoundFormat& format = reader.format_;
  if (probe.result != PcmProbeResult::Found || !chunk.integerPcm ||
      format.kind != SampleKind::Pcm || format.bitsPerSample < 16 ||
      chunk.channels != format.channels || chunk.bitsPerSample != format.bitsPerSample)
    return std::nullopt;
  const int bytesPerSample = format.bitsPerSample / 8;
  const auto needed = static_cast<std::uint64_t>(reader.frames_) *
                      static_cast<std::uint64_t>(format.channels) *
                      static_cast<std::uint64_t>(bytesPerSample);
  if (needed > chunk.bytes || chunk.offset > fileSize || needed > fileSize - chunk.offset)
    return std::nullopt;
  return RawPcmLayout{reader.fd_.get(), chunk.offset, bytesPerSample, chunk.bigEndian};
}

SndfileSoundReader::SndfileSoundReader(UniqueFd fd, std::unique_ptr<PatchedHeaderIo> io,
                                       SndfilePtr file, const SF_INFO& info)
    : fd_(std::move(fd)), io_(std::move(io)), file_(std::move(file)), frames_(info.frames) {
  format_.sampleRate = info.samplerate;
  format_.channels = info.channels;
}

bool SndfileSoundReader::seek(std::int64_t frame) {
  if (frame < 0 || frame > frames_) return false;
  return sf_seek(file_.get(), frame, SEEK_SET) == frame;
}

std::int64_t SndfileSoundReader::checked(sf_count_t got, std::int64_t asked) const {
  // A short read is the end of the samples unless libsndfile reports an error.
  return got < asked && sf_error(file_.get()) != SF_ERR_NO_ERROR ? -1 : got;
}

std::int64_t SndfileSoundReader::readFloat(float* samples, std::int64_t frames) {
  return checked(sf_readf_float(file_.get(), samples, frames), frames);
}

std::int64_t SndfileSoundReader::readShort(std::int16_t* samples, std::int64_t frames) {
  if (!format_.readsAsShortExactly()) return -1;
  return checked(sf_readf_short(file_.get(), samples, frames), frames);
}

}  // namespace platform
