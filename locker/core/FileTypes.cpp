#include "locker/core/FileTypes.h"

#include "platform/files/FileTypes.h"

namespace locker {

void FileTypes::Initialize() {
  platform::FileTypeSet& set = platform::FileTypeSet::registered();
  // Registered once, however often start-up runs in one process (tests do).
  if (set.find(pText) != nullptr) return;
  set.add({pText, "", "TEXT", "R*ch"});
  set.add({pApplicationXXml, ".xml", "TEXT", "DmWr"});
  set.add({pSpecialApplication, "", "APPL", ""});
  set.add({pSpecialDatafile, "", "dfil", ""});
}

}  // namespace locker
