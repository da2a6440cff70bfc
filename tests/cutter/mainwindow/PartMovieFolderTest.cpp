// The hidden folder a split keeps its part movies in when the temporary
// folder takes no files, left behind by a run killed with SIGKILL.
#include "cutter/split/PartMovieFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace cutter_test {
namespace {

using test_support::ScratchFolder;

// A run in a child process that made its part movies' folder in output and
// wrote a part movie there, and waits to be killed.
class RunInChild {
 public:
  explicit RunInChild(const std::filesystem::path& output) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      const cutter::PartMovieFolder partMovies(platform::FolderItem(),
                                               platform::FolderItem(output.string()));
      const std::string folder = partMovies.folder().NativePath();
      test_support::writeBytes(std::filesystem::path(folder) / "Temp Lecture_1", "movie");
      if (::write(ends[1], folder.data(), folder.size()) < 0) ::_exit(1);
      ::close(ends[1]);
      for (;;) ::pause();
    }
    ::close(ends[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
      folder_.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
  }
  ~RunInChild() { kill(); }
  RunInChild(const RunInChild&) = delete;
  RunInChild& operator=(const RunInChild&) = delete;

  const std::string& folder() const { return folder_; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  std::string folder_;
};

TEST(PartMovieFolder, AKilledRunsFolderGoesWhenTheNextSplitUsesTheOutputFolder) {
  ScratchFolder scratch;
  const auto output = scratch / "Out";
  std::filesystem::create_directory(output);
  std::filesystem::create_directory(scratch / "Temp");
  const platform::FolderItem temporary((scratch / "Temp").string());
  const platform::FolderItem outputFolder(output.string());

  RunInChild run(output);
  ASSERT_FALSE(run.folder().empty());
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(run.folder()) / "Temp Lecture_1"));
  {
    // A split beside a run still going leaves its folder alone.
    const cutter::PartMovieFolder beside(temporary, outputFolder);
    EXPECT_TRUE(std::filesystem::exists(run.folder()));
  }
  run.kill();
  EXPECT_TRUE(std::filesystem::exists(run.folder())) << "nothing removes it but a split";
  {
    const cutter::PartMovieFolder next(temporary, outputFolder);
    EXPECT_EQ(next.folder().NativePath(), temporary.NativePath());
  }
  EXPECT_EQ(test_support::entriesOf(output), std::vector<std::string>{});
}

}  // namespace
}  // namespace cutter_test
