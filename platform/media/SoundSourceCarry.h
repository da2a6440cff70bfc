#pragma once

#include "platform/files/FileIdentity.h"
#include "platform/media/RenderedSource.h"

#include <map>

namespace platform {

// The sources of one split's sound, handed from a part to the next: their
// open readers and the conversions running through them, with what a
// conversion made past the end of its part. A part that starts where the one
// before ended goes on with that conversion, so the parts together are one
// conversion of the whole source, read once and with its filter set up once.
// A source whose file changed meanwhile is dropped. Used by one thread at a
// time.
class SoundSourceCarry {
 public:
  RenderedSources take();
  void keep(RenderedSources sources);

 private:
  struct Kept {
    RenderedSource source;
    FileIdentity identity;
  };
  std::map<SoundSourceKey, Kept> kept_;
};

}  // namespace platform
