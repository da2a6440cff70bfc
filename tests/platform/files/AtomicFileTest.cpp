#include "Scratch.h"

#include "platform/files/AtomicFile.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>

namespace platform::test {
namespace {

using AtomicFileTest = Scratch;

TEST_F(AtomicFileTest, ReplacesTheContentWithTheModeAskedForAndLeavesNothingElse) {
  writeBytes(path("prefs"), "old");
  const WriteResult result = writeFileAtomically(path("prefs"), "new content", 0600);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(readBytes(path("prefs")), "new content");
  EXPECT_EQ(modeOf(path("prefs")), 0600u);
  EXPECT_EQ(entries(), 1u);

  ASSERT_TRUE(writeFileAtomically(path("fresh"), "", 0644));
  EXPECT_EQ(modeOf(path("fresh")), 0644u);
  EXPECT_EQ(readBytes(path("fresh")), "");
}

TEST_F(AtomicFileTest, TargetThatIsAFolderStaysAndNoTemporaryFileRemains) {
  ASSERT_EQ(::mkdir(path("taken").c_str(), 0755), 0);
  writeBytes(path("taken/inside"), "keep");
  const WriteResult result = writeFileAtomically(path("taken"), "data", 0600);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.errorCode, EISDIR);
  EXPECT_NE(result.error.find(path("taken")), std::string::npos) << result.error;
  EXPECT_EQ(readBytes(path("taken/inside")), "keep");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderFailsBeforeAnythingIsWritten) {
  const WriteResult result = writeFileAtomically(path("gone/prefs"), "data", 0600);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.errorCode, ENOENT);
  EXPECT_FALSE(result.error.empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile) {
  // A file-size limit makes the write itself fail, also for root.
  writeBytes(path("prefs"), "the old settings\n");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteResult result = writeFileAtomically(path("prefs"), std::string(100000, 'x'), 0600);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result);
  EXPECT_EQ(result.errorCode, EFBIG);
  EXPECT_EQ(readBytes(path("prefs")), "the old settings\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ReplacementKeepsTheModeOfTheFileThere) {
  writeBytes(path("private"), "x");
  ASSERT_EQ(::chmod(path("private").c_str(), 0600), 0);
  EXPECT_EQ(modeForReplacing(path("private")), 0600u);
  const mode_t previous = ::umask(027);
  EXPECT_EQ(modeForReplacing(path("new")), 0640u);
  ::umask(previous);
}

}  // namespace
}  // namespace platform::test
