#include "locker/core/Crypto.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PasswordCheck.h"
#include "locker/core/PrefsFile.h"
#include "platform/testing/TestProgram.h"
#include "tests/locker/prefstool/PrefsFileTool.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// `--decode-prefs FILE` prints the deciphered preferences record: the
// end-to-end test reads what the real program stored with the locker's own code.
int decodePrefs(const char* path) {
  locker::Crypto cipher = locker::prefsCipher();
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
  locker::LockerSettings record = locker::LockerSettings::firstRun(path);
  record.password = locker::PasswordCheck::hashFor(password);
  return lockertest::writePrefsFile(path, record);
}

// `--encode-prefs FILE` stores the record read from standard input as the
// program stores it: an end-to-end test sets the fields a run needs.
int encodePrefs(const char* path) {
  std::string record;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;)
    record.append(chunk, got);
  return lockertest::writePrefsFile(path, locker::LockerSettings::parseRecord(record));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--decode-prefs") == 0) return decodePrefs(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--write-prefs") == 0) return writePrefs(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--encode-prefs") == 0) return encodePrefs(argv[2]);
  return platform::testing::runAllTests(argc, argv);
}
