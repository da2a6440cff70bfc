#pragma once

#include "platform/media/MediaError.h"
#include "platform/media/VideoContainer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform {

// A movie file being written by one of FFmpeg's muxers into a descriptor we
// opened (the hidden partial file of the part). Streams are added from their
// open encoders, then begin(), write() each packet, end().
class MuxedFile {
 public:
  MuxedFile(VideoContainer container, int fd);
  ~MuxedFile();
  MuxedFile(const MuxedFile&) = delete;
  MuxedFile& operator=(const MuxedFile&) = delete;

  MediaError error() const { return error_; }
  // Whether encoders must put their headers into the stream parameters.
  bool wantsGlobalHeader() const;
  // A stream that carries what encoder makes; nullptr when out of memory.
  AVStream* addStream(const AVCodecContext& encoder);

  MediaError begin();
  // Takes packet's data; its times are in the encoder's time base and are
  // rescaled to the stream's.
  MediaError write(AVPacket* packet, AVRational encoderTimeBase);
  MediaError end();

 private:
  static int writeBytes(void* self, uint8_t* bytes, int size);
  static std::int64_t seek(void* self, std::int64_t offset, int whence);
  MediaError failure(int averror, MediaError otherwise);

  int fd_;
  int lastErrno_ = 0;
  AVFormatContext* context_ = nullptr;
  AVIOContext* io_ = nullptr;
  MediaError error_ = MediaError::None;
};

}  // namespace platform
