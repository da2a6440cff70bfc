#include "platform/system/ProgramLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The loader this very program was started through, as the kernel mapped it.
std::string mappedLoader() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path == std::string::npos) continue;
    const std::string file = line.substr(path);
    if (std::filesystem::path(file).filename().string().starts_with("ld-")) return file;
  }
  return {};
}

TEST(ProgramLoader, IsTheLoaderTheKernelStartsTheProgramThrough) {
  const std::string loader = mappedLoader();
  ASSERT_FALSE(loader.empty());
  EXPECT_EQ(platform::programLoaderOf("/proc/self/exe"), std::filesystem::canonical(loader));
}

TEST(ProgramLoader, NoneForWhatIsNoDynamicExecutable) {
  const std::string folder = testing::TempDir();
  const std::string script = folder + "/vorsel-loader-script.sh";
  std::ofstream(script) << "#!/bin/sh\nexit 0\n";
  const std::string shortFile = folder + "/vorsel-loader-short";
  std::ofstream(shortFile) << "\x7f"
                              "ELF";
  for (const std::string& path : {script, shortFile, folder + "/vorsel-no-such-file"}) {
    EXPECT_EQ(platform::programLoaderOf(path), "") << path;
  }
}

}  // namespace
