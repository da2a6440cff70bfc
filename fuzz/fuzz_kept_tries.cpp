// The locker's kept password tries: any file reads as tries or as none.
#include "FuzzFile.h"
#include "locker/core/KeptTries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  locker::readKeptTries(fuzz::writeInput("Vorsel Password Tries", data, size));
  return 0;
}
