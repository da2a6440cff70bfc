// The audio cutter's output types as the part exporter meets them.
#include "PartChecks.h"
#include "cutter/split/SoundPartExporter.h"
#include "cutter/split/SplitWorker.h"
#include "platform/files/FolderItem.h"
#include "platform/media/Movie.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <sndfile.h>

namespace cutter_test {
namespace {

using test_support::ScratchFolder;

TEST(SoundOutput, EachTypeWritesItsKindOfFileWhateverTheCase) {
  ScratchFolder scratch;
  test_support::writeSound(scratch / "source.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1});
  const auto movie = platform::Movie::open(scratch / "source.wav");
  ASSERT_NE(movie, nullptr);
  const cutter::SplitWorker worker;
  const struct {
    const char* key;
    const char* file;
    int kind;
  } cases[] = {{"AIFF", "a.AIFF", SF_FORMAT_AIFF},
               {"WAV", "w.WAV", SF_FORMAT_WAV},
               {"wav", "lower.WAV", SF_FORMAT_WAV}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto part = scratch / c.file;
    const cutter::PartResult result =
        cutter::exportPart(*movie, platform::FolderItem(part.string()), c.key, worker);
    EXPECT_EQ(result.kind, cutter::PartResult::Kind::Written);
    EXPECT_TRUE(partHolds(part, 44100, 0));
    EXPECT_EQ(test_support::readSound(part).info.format & SF_FORMAT_TYPEMASK, c.kind);
  }
}

TEST(SoundOutput, ATypeWithoutARowIsAnErrorOfThePartAndWritesNothing) {
  ScratchFolder scratch;
  test_support::writeSound(scratch / "source.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1});
  const auto movie = platform::Movie::open(scratch / "source.wav");
  ASSERT_NE(movie, nullptr);
  const cutter::SplitWorker worker;
  // "WAVE" is the exporter's own name for WAV, not a type of the menu.
  for (const char* key : {"", "MP3", "WAVE"}) {
    SCOPED_TRACE(key);
    const cutter::PartResult result = cutter::exportPart(
        *movie, platform::FolderItem((scratch / "part.AIFF").string()), key, worker);
    EXPECT_EQ(result.kind, cutter::PartResult::Kind::NotWritten);
    EXPECT_EQ(result.message.toStdString(), "Error opening the correct Exporter. (-2003)");
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"source.wav"});
  }
}

}  // namespace
}  // namespace cutter_test
