#include "tests/locker/prefstool/PrefsFileTool.h"

#include "locker/core/Crypto.h"
#include "locker/core/PrefsFile.h"

#include <cstdio>

namespace lockertest {

int writePrefsFile(const char* path, const locker::LockerSettings& record) {
  locker::Crypto cipher = locker::prefsCipher();
  if (!locker::PrefsFile::write(path, record.joinRecord(), cipher)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 2;
  }
  return 0;
}

}  // namespace lockertest
