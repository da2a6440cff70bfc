#include "platform/media/EditListFile.h"
#include "platform/media/EditableMovie.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_support::ScratchFolder;
using test_support::SoundSpec;

const SoundSpec kStereo{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 10.0};

TEST(EditList, SavedMovieOpensWithTheSameSegments) {
  ScratchFolder folder;
  // A name that needs escaping: spaces, a percent sign and a line break.
  const auto source = folder / "Talk 100%\nfinal.wav";
  test_support::writeSound(source, kStereo);
  const auto movie = platform::EditableMovie::openEditable(source);
  ASSERT_NE(movie, nullptr);

  const auto temp = folder / "Temp Lecture_1";
  auto part = platform::EditableMovie::createMovie(temp);
  ASSERT_NE(part, nullptr);
  platform::MovieTrack* track = part->NewSoundTrack();
  ASSERT_TRUE(track->InsertSoundTrackSegment(*movie->SoundTrack(1), 2.0, 3.0, 0, false, false));
  // One second from the start goes in the middle: 2-3.5 s, 0-1 s, 3.5-5 s.
  ASSERT_TRUE(track->InsertSoundTrackSegment(*movie->SoundTrack(1), 0.0, 1.0, 1.5, false, false));
  ASSERT_TRUE(part->CommitChanges());

  const auto reopened = platform::EditableMovie::openAsMovie(temp);
  ASSERT_NE(reopened, nullptr);
  EXPECT_DOUBLE_EQ(reopened->Duration(), 4.0);
  ASSERT_EQ(reopened->TrackCount(), 1);
  const auto& segments = reopened->Track(1)->segments();
  ASSERT_EQ(segments.size(), 3u);
  const std::pair<std::int64_t, std::int64_t> expected[] = {
      {88200, 66150}, {0, 44100}, {154350, 66150}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(segments[i].source, source);
    EXPECT_EQ(segments[i].start, expected[i].first);
    EXPECT_EQ(segments[i].frames, expected[i].second);
  }
  // The saved movie is a small list, never a copy of the media.
  EXPECT_LT(std::filesystem::file_size(temp), 512u);
  EXPECT_EQ(folder.entries().size(), 2u);
}

TEST(EditList, SegmentsCutAtSharedTimesTileTheSource) {
  ScratchFolder folder;
  const auto source = folder / "odd.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 10.0});
  const auto movie = platform::EditableMovie::openEditable(source);
  // Lengths that are no whole number of frames still meet without gap or overlap.
  const double length = 1.0 / 3.0;
  std::int64_t expectedStart = 0;
  for (int j = 0; j < 30; ++j) {
    auto part = platform::EditableMovie::createMovie(folder / "Temp");
    ASSERT_TRUE(part->NewSoundTrack()->InsertSoundTrackSegment(*movie->SoundTrack(1), length * j,
                                                               length, 0, false, false));
    const auto& segments = part->SoundTrack(1)->segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].start, expectedStart) << "part " << j;
    expectedStart = segments[0].end();
  }
  EXPECT_EQ(expectedStart, 441000);
}

TEST(EditList, InsertRefusesWhatItCannotPlay) {
  ScratchFolder folder;
  test_support::writeSound(folder / "a.wav", kStereo);
  test_support::writeSound(folder / "b.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, 1.0});
  const auto a = platform::EditableMovie::openEditable(folder / "a.wav");
  const auto b = platform::EditableMovie::openEditable(folder / "b.wav");
  auto part = platform::EditableMovie::createMovie(folder / "Temp");
  platform::MovieTrack* track = part->NewSoundTrack();
  ASSERT_TRUE(track->InsertSoundTrackSegment(*a->SoundTrack(1), 0, 1, 0, false, false));

  EXPECT_FALSE(track->InsertSoundTrackSegment(*b->SoundTrack(1), 0, 1, 0, false, false));
  EXPECT_FALSE(track->InsertSoundTrackSegment(*a->SoundTrack(1), 0, 1, 5.0, false, false));
  EXPECT_FALSE(track->InsertSoundTrackSegment(*a->SoundTrack(1), 0, -1, 0, false, false));
  EXPECT_FALSE(track->InsertSoundTrackSegment(*a->SoundTrack(1), 11, 1, 0, false, false));
  EXPECT_FALSE(track->InsertSoundTrackSegment(*a->SoundTrack(1), std::nan(""), 1, 0, false, false));
  EXPECT_EQ(track->Frames(), 44100);
  EXPECT_EQ(part->SoundTrack(2), nullptr);
}

TEST(EditList, SavedMovieDoesNotOpenWhenItsSourceChanged) {
  ScratchFolder folder;
  const auto source = folder / "s.wav";
  test_support::writeSound(source, kStereo);
  const auto movie = platform::EditableMovie::openEditable(source);
  auto part = platform::EditableMovie::createMovie(folder / "Temp");
  part->NewSoundTrack()->InsertSoundTrackSegment(*movie->SoundTrack(1), 8, 2, 0, false, false);
  ASSERT_TRUE(part->CommitChanges());
  ASSERT_NE(platform::EditableMovie::openAsMovie(folder / "Temp"), nullptr);

  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 5.0});
  EXPECT_EQ(platform::EditableMovie::openAsMovie(folder / "Temp"), nullptr);
  std::filesystem::remove(source);
  EXPECT_EQ(platform::EditableMovie::openAsMovie(folder / "Temp"), nullptr);
}

TEST(EditList, CreateReplacesOnlyAnOldMovie) {
  ScratchFolder folder;
  const auto temp = folder / "Temp _1";
  ASSERT_NE(platform::EditableMovie::createMovie(temp), nullptr);
  ASSERT_NE(platform::EditableMovie::createMovie(temp), nullptr);

  const auto precious = folder / "Interview.wav";
  test_support::writeSound(precious, kStereo);
  const std::string before = test_support::readBytes(precious);
  EXPECT_EQ(platform::EditableMovie::createMovie(precious), nullptr);
  EXPECT_EQ(test_support::readBytes(precious), before);

  // A movie opened over a media file never writes to it.
  const auto movie = platform::EditableMovie::openEditable(precious);
  movie->NewSoundTrack();
  EXPECT_FALSE(movie->CommitChanges());
  EXPECT_EQ(test_support::readBytes(precious), before);
  EXPECT_EQ(folder.entries().size(), 2u);
}

TEST(EditList, ParserRefusesDamagedOrForeignLists) {
  const std::string head = "QuillmarkEditList 1\ntrack soun 44100 2 16 pcm\n";
  const std::string segment = "segment sndfile 0 0 100 /media/a.wav\n";
  ASSERT_TRUE(platform::EditListFile::parse(head + segment + "end\n"));
  const std::string bad[] = {
      "",
      head + segment,                   // torn before its end
      head + segment + "end\nextra\n",  // text after the end
      "QuillmarkEditList 2\nend\n",     // unknown version
      head + "segment sndfile 0 0 100 relative/a.wav\nend\n",
      head + "segment sndfile 0 -5 100 /a.wav\nend\n",
      head + "segment sndfile 0 0 1x0 /a.wav\nend\n",
      head + "segment ffmpeg 0 0 100 /a.mp3\nend\n",                 // only exact sources
      head + "segment sndfile 0 0 100 /a%2.wav\nend\n",              // broken escape
      head + "segment sndfile 0 0 100 /a%00.wav\nend\n",             // NUL in a path
      "QuillmarkEditList 1\nsegment sndfile 0 0 100 /a.wav\nend\n",  // no track
      "QuillmarkEditList 1\ntrack vide 25 0 0 pcm\nend\n",
      "QuillmarkEditList 1\ntrack soun 0 0 0 pcm\n" + segment + "end\n",  // no shape
  };
  for (const std::string& text : bad) EXPECT_FALSE(platform::EditListFile::parse(text)) << text;
}

}  // namespace
