#include "platform/media/FrameDecoder.h"

#include "platform/media/PictureMemory.h"

namespace platform {
namespace {

// Read failures that are no mere end of a damaged stream.
bool readFailure(int error) {
  return error == AVERROR_EXIT || error == AVERROR(ENOMEM) || error == AVERROR(EIO);
}

}  // namespace

std::unique_ptr<FrameDecoder> FrameDecoder::open(FfmpegInput& input, int stream, AVMediaType type,
                                                 Threads threads) {
  AVFormatContext* context = input.context();
  if (stream < 0 || stream >= static_cast<int>(context->nb_streams)) return nullptr;
  const AVStream* avStream = context->streams[stream];
  const AVCodecParameters* parameters = avStream->codecpar;
  if (parameters->codec_type != type) return nullptr;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (codec == nullptr) return nullptr;
  std::unique_ptr<FrameDecoder> decoder(new FrameDecoder(input, stream));
  decoder->codec_ = avcodec_alloc_context3(codec);
  if (decoder->codec_ == nullptr || avcodec_parameters_to_context(decoder->codec_, parameters) < 0)
    return nullptr;
  decoder->codec_->pkt_timebase = avStream->time_base;
  if (threads == Threads::All) {
    decoder->codec_->thread_count =
        PictureMemory::decoderThreads(parameters->width, parameters->height);
    decoder->codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  }
  if (avcodec_open2(decoder->codec_, codec, nullptr) < 0) return nullptr;
  decoder->packet_ = av_packet_alloc();
  if (decoder->packet_ == nullptr) return nullptr;
  for (unsigned i = 0; i < context->nb_streams; ++i)
    if (static_cast<int>(i) != stream) context->streams[i]->discard = AVDISCARD_ALL;
  return decoder;
}

FrameDecoder::~FrameDecoder() {
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
}

bool FrameDecoder::receive(AVFrame* frame) {
  av_frame_unref(frame);
  while (!ended_ && !failed_) {
    const int received = avcodec_receive_frame(codec_, frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) {
      ended_ = true;
    } else if (received != AVERROR(EAGAIN) || draining_) {
      fail(received);
    } else {
      const int read = av_read_frame(input_.context(), packet_);
      if (read < 0) {
        if (readFailure(read)) {
          fail(read);
        } else {
          // The end of the file, or a damaged stretch nothing follows.
          draining_ = true;
          if (avcodec_send_packet(codec_, nullptr) < 0) ended_ = true;
        }
      } else {
        // A damaged packet is dropped; the stream goes on. Memory that ran
        // out is no damage.
        if (packet_->stream_index == stream_)
          if (const int sent = avcodec_send_packet(codec_, packet_); sent == AVERROR(ENOMEM))
            fail(sent);
        av_packet_unref(packet_);
      }
    }
  }
  return false;
}

void FrameDecoder::fail(int averror) {
  failed_ = true;
  outOfMemory_ = averror == AVERROR(ENOMEM);
}

bool FrameDecoder::seek(std::int64_t timestamp) {
  if (av_seek_frame(input_.context(), stream_, timestamp, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(codec_);
  draining_ = ended_ = failed_ = outOfMemory_ = false;
  return true;
}

}  // namespace platform
