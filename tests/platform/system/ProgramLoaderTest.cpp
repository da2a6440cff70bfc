#include "platform/system/ProgramLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// A loader run as a program is told by its file name, wherever it lies.
TEST(ProgramLoader, LoadersAreToldByTheirFileName) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2", true},
      {"/lib/ld-linux-aarch64.so.1", true},
      {"/lib/ld-musl-x86_64.so.1", true},
      {"/tmp/copy/ld-linux-x86-64.so.2", true},
      {"/usr/bin/ld", false},
      {"/usr/bin/ld.gold", false},
      {"/usr/lib/x86_64-linux-gnu/libc.so.6", false},
      {"/usr/bin/xterm", false},
  };
  for (const auto& [path, loader] : cases)
    EXPECT_EQ(platform::isProgramLoader(path), loader) << path;
  EXPECT_TRUE(platform::isProgramLoader(mappedLoader()));
}

}  // namespace
