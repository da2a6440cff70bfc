#include "platform/media/MuxedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int kIoBufferBytes = 64 * 1024;

}  // namespace

MuxedFile::MuxedFile(VideoContainer container, int fd) : fd_(fd) {
  if (avformat_alloc_output_context2(&context_, nullptr, muxerName(container), nullptr) < 0) {
    error_ = MediaError::ExporterNotFound;
    return;
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (buffer != nullptr)
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 1, this, nullptr, &MuxedFile::writeBytes,
                             &MuxedFile::seek);
  if (io_ == nullptr) {
    av_free(buffer);
    error_ = MediaError::OutOfMemory;
    return;
  }
  context_->pb = io_;
  context_->flags |= AVFMT_FLAG_CUSTOM_IO;
}

MuxedFile::~MuxedFile() {
  if (io_ != nullptr) av_freep(&io_->buffer);
  avio_context_free(&io_);
  avformat_free_context(context_);
}

bool MuxedFile::wantsGlobalHeader() const {
  return context_ != nullptr && (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

AVStream* MuxedFile::addStream(const AVCodecContext& encoder) {
  AVStream* stream = avformat_new_stream(context_, nullptr);
  if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &encoder) < 0)
    return nullptr;
  stream->time_base = encoder.time_base;
  if (encoder.codec_type == AVMEDIA_TYPE_VIDEO) {
    stream->avg_frame_rate = encoder.framerate;
    stream->sample_aspect_ratio = encoder.sample_aspect_ratio;
  }
  return stream;
}

MediaError MuxedFile::begin() {
  if (error_ != MediaError::None) return error_;
  // QuickTime edit lists count the movie's time units, which by default are
  // milliseconds: at the sound's rate they trim its coder's padding to the
  // sample. Muxers without movie time units leave the option unused.
  AVDictionary* options = nullptr;
  for (unsigned i = 0; i < context_->nb_streams; ++i) {
    const AVCodecParameters& parameters = *context_->streams[i]->codecpar;
    if (parameters.codec_type == AVMEDIA_TYPE_AUDIO && parameters.sample_rate > 0) {
      av_dict_set_int(&options, "movie_timescale", parameters.sample_rate, 0);
      break;
    }
  }
  // A muxer that refuses the streams refuses their format.
  const int written = avformat_write_header(context_, &options);
  av_dict_free(&options);
  return failure(written, MediaError::BadFormat);
}

MediaError MuxedFile::write(AVPacket* packet, AVRational encoderTimeBase) {
  av_packet_rescale_ts(packet, encoderTimeBase, context_->streams[packet->stream_index]->time_base);
  return failure(av_interleaved_write_frame(context_, packet), MediaError::Io);
}

MediaError MuxedFile::end() {
  if (const MediaError error = failure(av_write_trailer(context_), MediaError::Io);
      error != MediaError::None)
    return error;
  avio_flush(io_);
  return failure(io_->error, MediaError::Io);
}

MediaError MuxedFile::failure(int averror, MediaError otherwise) {
  if (averror >= 0) return MediaError::None;
  if (lastErrno_ != 0) return mediaErrorFromErrno(lastErrno_);
  if (averror == AVERROR(ENOMEM)) return MediaError::OutOfMemory;
  return otherwise;
}

int MuxedFile::writeBytes(void* self, uint8_t* bytes, int size) {
  auto* file = static_cast<MuxedFile*>(self);
  int left = size;
  while (left > 0) {
    const ssize_t written = ::write(file->fd_, bytes, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      file->lastErrno_ = written < 0 ? errno : ENOSPC;
      return AVERROR(file->lastErrno_);
    }
    bytes += written;
    left -= static_cast<int>(written);
  }
  return size;
}

std::int64_t MuxedFile::seek(void* self, std::int64_t offset, int whence) {
  auto* file = static_cast<MuxedFile*>(self);
  if (whence == AVSEEK_SIZE) {
    struct stat st {};
    return ::fstat(file->fd_, &st) == 0 ? st.st_size : AVERROR(errno);
  }
  const off_t at = ::lseek(file->fd_, offset, whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}

}  // namespace platform
