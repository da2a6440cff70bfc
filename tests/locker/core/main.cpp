#include "locker/core/App.h"
#include "locker/core/Crypto.h"
#include "locker/core/LockerPrefsRecord.h"
#include "locker/core/PasswordCheck.h"
#include "locker/core/PrefsFile.h"

#include <QInputDevice>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// `--decode-prefs FILE` prints the deciphered preferences record: the
// end-to-end test reads what the real program stored with the locker's own code.
int decodePrefs(const char* path) {
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  const auto record = locker::PrefsFile::read(path, cipher);
  if (!record) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 2;
  }
  std::fwrite(record->data(), 1, record->size(), stdout);
  return 0;
}

// `--write-prefs FILE PASSWORD` stores the record of a later start: the
// first-run settings with that password set, so a run can start straight to
// its main window (bench/startup).
int writePrefs(const char* path, const char* password) {
  locker::LockerPrefsRecord record = locker::LockerPrefsRecord::firstRun(path);
  record.password = locker::PasswordCheck::hashFor(password);
  locker::Crypto cipher;
  cipher.Init(locker::prefsKey());
  if (!locker::PrefsFile::write(path, record.join(), cipher)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--decode-prefs") == 0) return decodePrefs(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--write-prefs") == 0) return writePrefs(argv[2], argv[3]);
  // Qt's input-device list is freed at exit in reverse order of making; made
  // first, it outlives the application object that still refers to it.
  QInputDevice::devices();
  // The program's one application object, as in the real program.
  locker::App app(argc, argv, platform::VersionInfo{"Vorsel", 2, 1, 0, 0});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
