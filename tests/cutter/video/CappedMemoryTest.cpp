// A split that runs out of memory: in a child of this program whose address
// space is capped, once the source is open, a little above what it holds.
#include "Clips.h"
#include "cutter/naming/OutputNames.h"
#include "cutter/split/MakeMessages.h"
#include "cutter/split/SplitRunner.h"
#include "cutter/videosplit/MoviePartExporter.h"
#include "platform/testing/EventPump.h"
#include "tests/support/EnvironmentValue.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace video_test {
namespace {

constexpr const char* kSourceVariable = "VIDEO_TESTS_CAPPED_SOURCE";
constexpr const char* kReportVariable = "VIDEO_TESTS_CAPPED_REPORT";
// What the split may add to the program: room to decode a 3840x2160 picture
// and convert it, too little for the H.264 encoder's queue of such pictures,
// whatever the number of cores.
constexpr std::uint64_t kSplitBytes = 300u << 20;

std::uint64_t addressSpaceNow() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Runs this program's test `filter` with the source and the report file
// named in its environment; its exit status, -1 when it did not start or end.
int runSelf(const std::string& filter, const std::filesystem::path& source,
            const std::filesystem::path& report) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return -1;
  const test_support::EnvironmentValue sourceValue(kSourceVariable, source.string());
  const test_support::EnvironmentValue reportValue(kReportVariable, report.string());
  return test_support::runProgram({self.string(), "--gtest_filter=" + filter});
}

// Only as the child of the test below: splits the source at its own size
// into .mov parts under the cap and writes what the split told, one line
// each, to the report file. No window: painting under the cap starts
// threads that cannot start.
TEST(CappedSplitChild, SplitsUnderTheCap) {
  const char* source = std::getenv(kSourceVariable);
  const char* report = std::getenv(kReportVariable);
  if (source == nullptr || report == nullptr) GTEST_SKIP() << "run by the capped split test";
  const std::filesystem::path folder = std::filesystem::path(source).parent_path();
  cutter::SplitJob job;
  job.source = platform::FolderItem(source);
  job.movie = platform::EditableMovie::openEditableVideo(source);
  ASSERT_NE(job.movie, nullptr);
  job.partCount = 3;
  job.partLength = 2;
  job.extension = ".mov";
  job.prefix = "Wide";
  job.partFileName = [](int n) { return cutter::PartFileName("Wide", n, ".mov"); };
  job.folder = platform::FolderItem((folder / "Out").string());
  job.temporaryFolder = platform::FolderItem((folder / "Temp").string());
  QStringList told;
  bool ended = false;
  cutter::SplitEvents events;
  events.message = [&](const QString& message) { told << "message: " + message; };
  events.finished = [&](int written) {
    told << "finished: " + QString::number(written);
    ended = true;
  };
  events.abandoned = [&](const QString& message) {
    told << "abandoned: " + message;
    ended = true;
  };
  cutter::SplitRunner runner;

  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &was), 0);
  const rlimit cap{addressSpaceNow() + kSplitBytes, was.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &cap), 0);
  const bool started =
      runner.start(std::move(job),
                   std::make_unique<cutter::video::MoviePartExporter>(".mov", 0, nullptr), events);
  const bool done = started && platform::testing::pumpUntil([&] { return ended; }, 120000);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &was), 0);
  ASSERT_TRUE(done);
  std::ofstream out(report);
  for (const QString& line : told) out << line.toStdString() << '\n';
}

TEST(CappedSplit, MemoryRunningOutStopsTheSplitWithOneMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no cap leaves it room";
#endif
  Scratch scratch;
  std::filesystem::create_directory(scratch / "Out");
  std::filesystem::create_directory(scratch / "Temp");
  const auto source = scratch / "Wide.mov";
  // Motion JPEG decodes one picture at a time; H.264 encodes from a queue of them.
  runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:size=3840x2160:rate=2:duration=5", "-f", "lavfi",
             "-i", "sine=duration=5", "-c:v", "mjpeg", "-q:v", "31", "-c:a", "aac",
             source.string()});
  const auto report = scratch / "report.txt";
  ASSERT_EQ(runSelf("CappedSplitChild.SplitsUnderTheCap", source, report), 0);
  // One message, and no count of parts written, which the window would take
  // for the split's end.
  EXPECT_EQ(readBytes(report), "abandoned: " + cutter::outOfMemoryMessage().toStdString() + "\n");
  EXPECT_EQ(entriesOf(scratch / "Out"), std::vector<std::string>{});
  EXPECT_EQ(entriesOf(scratch / "Temp"), std::vector<std::string>{});
}

}  // namespace
}  // namespace video_test
