// Parts of video files exported as QuickTime, MPEG-4, M4V and DV movies.
#include "VideoClips.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/VideoSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using test_support::ScratchFolder;

constexpr double kFrame = 1.0 / 25;

// One shared source for the suite: generating it is the slow part.
class VideoExport : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sources_ = std::make_unique<ScratchFolder>();
    ASSERT_TRUE(media_test::makeClip(sources_->path() / "clip.mp4", 5.0));
    ASSERT_TRUE(media_test::makeClip(sources_->path() / "silent.mov", 3.0, false));
  }
  static void TearDownTestSuite() { sources_.reset(); }
  static std::filesystem::path source(const char* name) { return sources_->path() / name; }

  // The part [start, start + length) of a source as a saved part movie with
  // its picture track at width x height (the source's size for 0).
  std::unique_ptr<platform::Movie> partMovie(const std::filesystem::path& from, double start,
                                             double length, int width = 0, int height = 0) {
    const auto movie = platform::EditableMovie::openEditableVideo(from);
    if (!movie) return nullptr;
    return media_test::partMovie(*movie, folder / ("Temp _" + std::to_string(++parts_)), start,
                                 length, width, height);
  }

  // Exports with the exporter the subtype names; its Lasterror().
  static int exportAs(const platform::Movie& movie, const std::string& subtype,
                      const std::filesystem::path& destination, platform::MovieExporter& exporter) {
    if (!exporter.OpenExporter(subtype, "appl")) return exporter.Lasterror();
    exporter.ConvertMovieToFile(movie, destination, 0);
    return exporter.Lasterror();
  }

  bool noPartialFiles() const {
    for (const auto& name : folder.entries())
      if (name.find(".partial") != std::string::npos) return false;
    return true;
  }

  ScratchFolder folder;

 private:
  static std::unique_ptr<ScratchFolder> sources_;
  int parts_ = 0;
};

std::unique_ptr<ScratchFolder> VideoExport::sources_;

TEST_F(VideoExport, EveryContainerIsAvailable) { EXPECT_TRUE(platform::videoExportAvailable()); }

TEST_F(VideoExport, EachTypeCutsFrameAccuratelyAtItsSize) {
  struct Case {
    const char* subtype;
    const char* file;
    const char* format;
    const char* videoCodec;
    int width, height;  // asked of the picture track
    int wroteWidth, wroteHeight;
    double frameRate;
    const char* audioCodec;
    int sampleRate;
  } cases[] = {
      {"MooV", "part.mov", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 160, 120, 160, 120, 25, "aac", 44100},
      {"mpg4", "part.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 0, 0, 320, 240, 25, "aac", 44100},
      {"M4V", "part.m4v", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 641, 481, 640, 480, 25, "aac", 44100},
      // DV frames have one size whatever was asked.
      {"dvc!", "part.dv", "dv", "dvvideo", 160, 120, 720, 576, 25, "pcm_s16le", 48000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    // From 2 s (frame 50, two frames past a keyframe) for 2 s.
    const auto movie = partMovie(source("clip.mp4"), 2.0, 2.0, c.width, c.height);
    ASSERT_NE(movie, nullptr);
    platform::MovieExporter exporter;
    double lastShare = 0;
    exporter.SetProgressCallback([&](double share) { lastShare = share; });
    ASSERT_EQ(exportAs(*movie, c.subtype, folder / c.file, exporter), 0);
    EXPECT_DOUBLE_EQ(lastShare, 1.0);
    EXPECT_DOUBLE_EQ(exporter.Progress(), 1.0);

    const media_test::ClipFacts facts = media_test::readClip(folder / c.file);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.format, c.format);
    EXPECT_EQ(facts.videoCodec, c.videoCodec);
    EXPECT_EQ(facts.width, c.wroteWidth);
    EXPECT_EQ(facts.height, c.wroteHeight);
    EXPECT_DOUBLE_EQ(facts.frameRate, c.frameRate);
    EXPECT_EQ(facts.frames, 50);
    EXPECT_EQ(facts.firstFrameNumber, 50 % 30);
    EXPECT_EQ(facts.lastFrameNumber, 99 % 30);
    EXPECT_EQ(facts.audioCodec, c.audioCodec);
    EXPECT_EQ(facts.sampleRate, c.sampleRate);
    EXPECT_EQ(facts.channels, 2);
    EXPECT_NEAR(facts.soundSeconds, 2.0, kFrame);
  }
  EXPECT_TRUE(noPartialFiles());
}

TEST_F(VideoExport, PartsCutAtSharedTimesTileTheSource) {
  // 1.3 s is no whole number of frames: every frame still lands in one part.
  const double length = 1.3;
  const auto whole = platform::EditableMovie::openEditableVideo(source("clip.mp4"));
  ASSERT_NE(whole, nullptr);
  const int parts = static_cast<int>(std::ceil(whole->Duration() / length));
  int frames = 0;
  int expectedFirst = 0;
  double sound = 0;
  for (int j = 0; j < parts; ++j) {
    SCOPED_TRACE(j);
    const double start = length * j;
    const double partLength = j == parts - 1 ? whole->Duration() - start : length;
    const auto movie = partMovie(source("clip.mp4"), start, partLength, 160, 120);
    ASSERT_NE(movie, nullptr);
    const auto file = folder / ("part" + std::to_string(j) + ".mp4");
    platform::MovieExporter exporter;
    ASSERT_EQ(exportAs(*movie, "mpg4", file, exporter), 0);
    const media_test::ClipFacts facts = media_test::readClip(file);
    EXPECT_EQ(facts.firstFrameNumber, expectedFirst % 30);
    EXPECT_NEAR(facts.pictureSeconds(), partLength, kFrame);
    EXPECT_NEAR(facts.soundSeconds, partLength, kFrame);
    expectedFirst += facts.frames;
    frames += facts.frames;
    sound += facts.soundSeconds;
  }
  EXPECT_EQ(frames, 125);
  EXPECT_NEAR(sound, whole->Duration(), kFrame);
}

TEST_F(VideoExport, SourceWithoutSoundGivesPicturesOnly) {
  const auto movie = partMovie(source("silent.mov"), 0.5, 2.0);
  ASSERT_NE(movie, nullptr);
  for (const char* subtype : {"MooV", "dvc!"}) {
    SCOPED_TRACE(subtype);
    const auto file = folder / (std::string(subtype) == "MooV" ? "silent.mov" : "silent.dv");
    platform::MovieExporter exporter;
    ASSERT_EQ(exportAs(*movie, subtype, file, exporter), 0);
    const media_test::ClipFacts facts = media_test::readClip(file);
    // 0.5 s falls between frames 12 and 13: the part starts with frame 13.
    EXPECT_EQ(facts.frames, 50);
    EXPECT_EQ(facts.firstFrameNumber, 13);
    EXPECT_TRUE(facts.audioCodec.empty());
  }
}

// An exporter that stops once the conversion is a quarter done.
class StoppingExporter : public platform::MovieExporter {
 protected:
  bool ProgressUpdatePercent(double percent) override { return percent >= 25; }
};

TEST_F(VideoExport, RefusalsLeaveNoFile) {
  const auto movie = partMovie(source("clip.mp4"), 0, 2.0, 160, 120);
  ASSERT_NE(movie, nullptr);
  const auto destination = folder / "part.mov";
  {
    platform::MovieExporter exporter;
    EXPECT_FALSE(exporter.OpenExporter("XVID", "appl"));
    EXPECT_EQ(exporter.Lasterror(), platform::code(platform::MediaError::ExporterNotFound));
    EXPECT_FALSE(exporter.ConvertMovieToFile(*movie, destination, 0));
    EXPECT_EQ(exporter.Lasterror(), platform::code(platform::MediaError::ExporterNotOpen));
  }
  {
    StoppingExporter exporter;
    EXPECT_EQ(exportAs(*movie, "MooV", destination, exporter),
              platform::code(platform::MediaError::Cancelled));
  }
  {
    // Sound alone is no movie to export.
    auto soundOnly = platform::EditableMovie::createMovie(folder / "Temp sound");
    const auto source = platform::EditableMovie::openEditableVideo(this->source("clip.mp4"));
    ASSERT_TRUE(soundOnly->NewSoundTrack()->InsertSoundTrackSegment(*source->Track(2), 0, 1, 0,
                                                                    true, false));
    platform::MovieExporter exporter;
    EXPECT_EQ(exportAs(*soundOnly, "mpg4", destination, exporter),
              platform::code(platform::MediaError::NoVideoTrack));
  }
  EXPECT_FALSE(std::filesystem::exists(destination));
  EXPECT_TRUE(noPartialFiles());
}

TEST_F(VideoExport, AnExistingPartIsAnErrorAndStaysUntouched) {
  const auto movie = partMovie(source("clip.mp4"), 0, 1.0, 160, 120);
  ASSERT_NE(movie, nullptr);
  const auto destination = folder / "part.m4v";
  test_support::writeBytes(destination, "an earlier part");
  platform::MovieExporter exporter;
  EXPECT_EQ(exportAs(*movie, "M4V", destination, exporter),
            platform::code(platform::MediaError::FileExists));
  EXPECT_EQ(test_support::readBytes(destination), "an earlier part");
  EXPECT_TRUE(noPartialFiles());
}

TEST_F(VideoExport, ASourceReplacedAfterTheCutIsNotRead) {
  ScratchFolder sources;
  const auto clip = sources / "clip.mp4";
  std::filesystem::copy_file(source("clip.mp4"), clip);
  const auto movie = partMovie(clip, 0, 1.0, 160, 120);
  ASSERT_NE(movie, nullptr);
  test_support::writeBytes(clip, "no longer a movie");
  platform::MovieExporter exporter;
  EXPECT_EQ(exportAs(*movie, "MooV", folder / "part.mov", exporter),
            platform::code(platform::MediaError::InvalidMovie));
  EXPECT_FALSE(std::filesystem::exists(folder / "part.mov"));
}

}  // namespace
