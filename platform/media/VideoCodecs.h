#pragma once

#include "platform/media/VideoContainer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform {

// The encoders a container is written with; nullptr when this FFmpeg lacks one.
const AVCodec* pictureEncoderFor(VideoContainer container);
const AVCodec* soundEncoderFor(VideoContainer container);

// A DV frame: its size, pixel layout, frame rate and the pixel shapes of a
// 4:3 and a 16:9 picture. PAL is 720x576 at 25 fps in 4:2:0; NTSC 720x480
// at 30000/1001 fps in 4:1:1.
struct DvFrame {
  int width;
  int height;
  AVPixelFormat pixelFormat;
  AVRational rate;
  AVRational standardAspect;
  AVRational wideAspect;
};
// The DV standard whose rate the source's rate is a whole multiple of (50
// fps to PAL, 59.94 to NTSC), else the one nearer to it.
DvFrame dvFrameFor(AVRational sourceRate);

// A picture stream's frame rate, exactly as the stream gives it: its average
// rate, else its base rate; 25 when neither is between 1 and 240 frames a
// second.
AVRational frameRateOf(const AVStream& stream);

// The rate of the finest grid a stream's pictures lie on: its base rate
// where that is finer than its average (a variable rate), else frameRateOf.
AVRational pictureGridRateOf(const AVStream& stream);

}  // namespace platform
