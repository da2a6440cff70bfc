#include "Scratch.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/Leftovers.h"
#include "platform/files/UnnamedFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform::test {
namespace {

using Naming = UnnamedFile::Naming;

class UnnamedFileTest : public Scratch, public testing::WithParamInterface<Naming> {
 protected:
  void put(UnnamedFile& file, const std::string& bytes) {
    ASSERT_EQ(file.errorCode(), 0);
    ASSERT_EQ(::write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool named() const { return GetParam() == Naming::AlwaysNamed; }
};

TEST_P(UnnamedFileTest, NothingShowsUntilTheFileIsLinkedWhole) {
  UnnamedFile file(folder, 0666, GetParam());
  put(file, "part");
  // Unnamed where the file system allows; else one hidden name of fixed
  // length, however long the final name.
  const std::vector<std::string> during = scratch.entries();
  if (named()) {
    ASSERT_EQ(during.size(), 1u);
    pid_t pid = 0;
    EXPECT_TRUE(UnnamedFile::isHiddenName(during[0], &pid));
    EXPECT_EQ(pid, ::getpid());
    EXPECT_EQ(during[0].size(), 23u);
  } else {
    EXPECT_TRUE(during.empty());
  }
  const std::string longest(255, 'n');
  EXPECT_EQ(file.linkNoReplace(path(longest)), 0);
  EXPECT_EQ(scratch.entries(), std::vector<std::string>{longest});
  EXPECT_EQ(readBytes(path(longest)), "part");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(modeOf(path(longest)), 0666 & ~mask);
}

TEST_P(UnnamedFileTest, LinkingRefusesAnExistingNameAndLeavesNothing) {
  writeBytes(path("taken"), "old");
  {
    UnnamedFile file(folder, 0666, GetParam());
    put(file, "new");
    EXPECT_EQ(file.linkNoReplace(path("taken")), EEXIST);
  }
  EXPECT_EQ(readBytes(path("taken")), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_P(UnnamedFileTest, ReplacingPutsTheNewContentOverTheOld) {
  writeBytes(path("settings"), "old");
  UnnamedFile file(folder, 0600, GetParam());
  put(file, "new");
  EXPECT_EQ(file.replace(path("settings")), 0);
  EXPECT_EQ(readBytes(path("settings")), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_P(UnnamedFileTest, DroppedUnlinkedItLeavesNothing) {
  {
    UnnamedFile file(folder, 0666, GetParam());
    put(file, "abandoned");
  }
  EXPECT_EQ(entries(), 0u);
}

// A settings write killed before its commit: with unnamed files nothing is
// left; with named ones the next start removes what the dead run left.
TEST_P(UnnamedFileTest, KillNineDuringAWriteLeavesNothingAfterTheNextStart) {
  writeBytes(path("Prefs"), "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    AtomicFile file(path("Prefs"), GetParam());
    file.write("half of the new");
    (void)!::write(ready[1], "w", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(entries(), named() ? 2u : 1u);

  removeFileLeftovers(path("Prefs"));
  EXPECT_EQ(scratch.entries(), std::vector<std::string>{"Prefs"});
  EXPECT_EQ(readBytes(path("Prefs")), "old");
}

INSTANTIATE_TEST_SUITE_P(Namings, UnnamedFileTest,
                         testing::Values(Naming::UnnamedWhereSupported, Naming::AlwaysNamed),
                         [](const testing::TestParamInfo<Naming>& info) {
                           return info.param == Naming::AlwaysNamed ? "Named" : "Unnamed";
                         });

}  // namespace
}  // namespace platform::test
