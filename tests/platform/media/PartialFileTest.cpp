// Parts appear whole under their name or not at all, whatever the name's
// length: the temporary file has no name, or a short fixed one.
#include "platform/media/PartialFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using platform::MediaError;
using platform::PartialFile;
using platform::UnnamedFile;
using test_support::ScratchFolder;

class PartialFileTest : public testing::TestWithParam<UnnamedFile::Naming> {};

TEST_P(PartialFileTest, NamesUpToTheLongestCommitWithNothingLeft) {
  ScratchFolder folder;
  const std::string longest(255, 'p');  // a name whose ".name.partial-XXXXXX" could not exist
  const struct {
    PartialFile::Mode mode;
    bool taken;
    MediaError result;
    std::string content;
  } cases[] = {
      {PartialFile::Mode::NoReplace, false, MediaError::None, "new"},
      {PartialFile::Mode::NoReplace, true, MediaError::FileExists, "old"},
      {PartialFile::Mode::Replace, true, MediaError::None, "new"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder / longest);
    if (c.taken) test_support::writeBytes(folder / longest, "old");
    PartialFile file(folder / longest, GetParam());
    ASSERT_EQ(file.error(), MediaError::None);
    ASSERT_EQ(::write(file.fd(), "new", 3), 3);
    EXPECT_EQ(file.commit(c.mode), c.result);
    EXPECT_EQ(test_support::readBytes(folder / longest), c.content);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{longest});
  }
}

INSTANTIATE_TEST_SUITE_P(Namings, PartialFileTest,
                         testing::Values(UnnamedFile::Naming::UnnamedWhereSupported,
                                         UnnamedFile::Naming::AlwaysNamed),
                         [](const auto& info) {
                           return info.param == UnnamedFile::Naming::AlwaysNamed ? "Named"
                                                                                 : "Unnamed";
                         });

}  // namespace
