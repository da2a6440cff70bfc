#include "Scratch.h"

#include "platform/files/BoundedRead.h"
#include "platform/files/FolderItem.h"
#include "platform/files/TextStreams.h"
#include "tests/support/Bounded.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform::test {
namespace {

using namespace std::chrono_literals;

class HostileFilesTest : public Scratch {
 protected:
  // A name for each thing that is not a regular file of sane size.
  std::string fifo() {
    const std::string at = path("fifo");
    EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
    return at;
  }
  std::string linkTo(const std::string& target) {
    const std::string at = path("link-" + std::to_string(links_++));
    std::filesystem::create_symlink(target, at);
    return at;
  }
  // A sparse file of that size: nothing to read, only a size to believe.
  std::string sparse(off_t size) {
    const std::string at = path("sparse");
    const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return at;
  }

 private:
  int links_ = 0;
};

TEST_F(HostileFilesTest, AnythingButARegularFileFailsAtOnce) {
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {fifo(), EINVAL},
      {linkTo("/dev/zero"), EINVAL},
      {linkTo("/dev/urandom"), EINVAL},
      {linkTo(path("fifo")), EINVAL},
      {folder, EISDIR},
      {sparse(64 * 1024 + 1), EFBIG},
      {path("missing"), ENOENT},
  };
  for (const auto& c : cases) {
    // A reader that opened blocking or read without a limit hangs here or
    // runs out of memory; the child is killed after the limit.
    EXPECT_TRUE(test_support::finishesWithin(5s, [&] {
      const ReadResult read = readRegularFile(c.path, 64 * 1024);
      int streamError = 0;
      const TextInputStream stream = TextInputStream::open(c.path, &streamError, 64 * 1024);
      return !read && read.errorCode == c.error && !stream && streamError == c.error;
    })) << c.path;
  }
}

TEST_F(HostileFilesTest, AFileUpToTheLimitIsReadWhole) {
  const std::string bytes(1000, 'x');
  writeBytes(path("exact"), bytes);
  EXPECT_EQ(readRegularFile(path("exact"), 1000).bytes, bytes);
  EXPECT_EQ(readRegularFile(path("exact"), 999).errorCode, EFBIG);
  writeBytes(path("empty"), "");
  const ReadResult empty = readRegularFile(path("empty"), 0);
  EXPECT_TRUE(empty);
  EXPECT_EQ(empty.bytes, "");
}

TEST_F(HostileFilesTest, FolderItemSaysWhyItCouldNotRead) {
  FolderItem item(linkTo("/dev/zero"));
  EXPECT_FALSE(item.OpenAsTextFile());
  EXPECT_EQ(item.LastErrorCode(), EINVAL);
  FolderItem big(sparse(TextInputStream::kDefaultLimit + 1));
  EXPECT_FALSE(big.OpenAsTextFile());
  EXPECT_EQ(big.LastErrorCode(), EFBIG);
}

}  // namespace
}  // namespace platform::test
