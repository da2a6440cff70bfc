#include "cutter/videonaming/VideoFileTypes.h"

#include "cutter/naming/FileTypes.h"

namespace cutter::video {

void registerVideoFileTypes() {
  registerFileTypes({
      {"text", "", "TEXT", "R*ch"},
      {"video/avi", ".avi;.vfw", "VfW ", "TVOD"},
      {"video/quicktime", ".moov;.mov;.qt", "MooV", "TVOD"},
      {"video/mpeg", ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.m4v;.3gp", "MPEG",
       "TVOD"},
      {"video/mp4", ".mp4;.mpg4", "mpg4", "TVOD"},
      {"text/tab-separated-values", ".tsv", "TEXT", "XCEL"},
      {"Video/DV", ".dv", "dvc!", ""},
  });
}

}  // namespace cutter::video
