#include "cutter/naming/FileTypes.h"

namespace cutter {

platform::FileTypeSet& FileTypes() { return platform::FileTypeSet::registered(); }

void registerAudioFileTypes() {
  platform::FileTypeSet& types = FileTypes();
  types.clear();
  types.add({"text", "", "TEXT", "R*ch"});
  types.add({"audio/aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", ""});
  types.add({"audio/wav", ".wav;.bwf", ".WAV", ""});
  types.add({"audio/x-sd2", ".sd2", "Sd2f", ""});
  types.add({"audio/x-aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", "TVOD"});
  types.add({"application/protools", ".aiff;.aif;.wav;.sd2", "", "PTul"});
  types.add({"text/tab-separated-values", ".qmr", "TEXT", "XCEL"});
  types.add({"audio/mpeg3", ".mp3;.swa", "Mp3 ", "TVOD"});
  types.add({"audio/mp3", ".mp3;.swa", "Mp3 ", "TVOD"});
}

}  // namespace cutter
