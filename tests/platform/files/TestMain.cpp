#include "platform/files/AtomicFile.h"
#include "platform/files/SpecialFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  // The probe run of the temporary-folder test: make the folder, name it, end.
  if (std::getenv("FILES_TESTS_TEMPORARY_PROBE") != nullptr) {
    const platform::FolderItem folder = platform::TemporaryFolder();
    if (!platform::writeFileAtomically(folder.NativePath() + "/Temp 1", "part", 0600)) return 1;
    std::puts(folder.NativePath().c_str());
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
