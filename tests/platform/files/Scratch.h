#pragma once

#include "tests/support/ScratchFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

namespace platform::test {

using test_support::readBytes;
using test_support::writeBytes;

// A fresh folder under $TMPDIR per test, removed afterwards.
class Scratch : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder + "/" + name; }

  static mode_t modeOf(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
  }
  // Names in the folder, to see that no temporary file was left behind.
  std::size_t entries() const { return scratch.entries().size(); }

  const test_support::ScratchFolder scratch;
  const std::string folder = scratch.path().string();
};

}  // namespace platform::test
