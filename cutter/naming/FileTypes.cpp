#include "cutter/naming/FileTypes.h"

namespace cutter {

platform::FileTypeSet& FileTypes() { return platform::FileTypeSet::registered(); }

void registerFileTypes(std::initializer_list<platform::FileType> types) {
  platform::FileTypeSet& registered = FileTypes();
  registered.clear();
  for (const platform::FileType& type : types) registered.add(type);
}

void registerAudioFileTypes() {
  registerFileTypes({
      {"text", "", "TEXT", "R*ch"},
      {"audio/aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", ""},
      {"audio/wav", ".wav;.bwf", ".WAV", ""},
      {"audio/x-sd2", ".sd2", "Sd2f", ""},
      {"audio/x-aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", "TVOD"},
      {"application/protools", ".aiff;.aif;.wav;.sd2", "", "PTul"},
      {"text/tab-separated-values", ".qmr", "TEXT", "XCEL"},
      {"audio/mpeg3", ".mp3;.swa", "Mp3 ", "TVOD"},
      {"audio/mp3", ".mp3;.swa", "Mp3 ", "TVOD"},
  });
}

}  // namespace cutter
