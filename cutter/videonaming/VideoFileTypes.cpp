#include "cutter/videonaming/VideoFileTypes.h"

#include "cutter/naming/FileTypes.h"

namespace cutter::video {

void registerVideoFileTypes() {
  platform::FileTypeSet& types = FileTypes();
  types.clear();
  types.add({"text", "", "TEXT", "R*ch"});
  types.add({"video/avi", ".avi;.vfw", "VfW ", "TVOD"});
  types.add({"video/quicktime", ".moov;.mov;.qt", "MooV", "TVOD"});
  types.add({"video/mpeg", ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.m4v;.3gp",
             "MPEG", "TVOD"});
  types.add({"video/mp4", ".mp4;.mpg4", "mpg4", "TVOD"});
  types.add({"text/tab-separated-values", ".tsv", "TEXT", "XCEL"});
  types.add({"Video/DV", ".dv", "dvc!", ""});
}

}  // namespace cutter::video
