// Video files opened for editing: their timed tracks, parts cut from them as
// saved edit lists, and files that must not open.
#include "VideoClips.h"
#include "platform/media/EditListFile.h"
#include "platform/media/EditableMovie.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_support::ScratchFolder;

TEST(VideoMovie, OpensWithItsPictureAndSoundTracks) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    bool sound;
    int width;
  } cases[] = {{"clip.mp4", true, 320},
               {"clip.mov", false, 320},
               {"clip.avi", true, 320},
               {"clip.dv", true, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(media_test::makeClip(folder / c.name, 2.0, c.sound));
    const auto movie = platform::EditableMovie::openEditableVideo(folder / c.name);
    ASSERT_NE(movie, nullptr);
    EXPECT_NEAR(movie->Duration(), 2.0, 0.05);
    ASSERT_EQ(movie->TrackCount(), c.sound ? 2 : 1);
    const platform::MovieTrack& pictures = *movie->Track(1);
    EXPECT_EQ(pictures.MediaType(), "vide");
    EXPECT_EQ(pictures.Width(), c.width);
    EXPECT_EQ(movie->BaseMovieWidth(), c.width);
    EXPECT_EQ(pictures.TimeScale(), movie->TimeScale());
    // Every track spans the movie, so any time of it can be cut from each.
    EXPECT_DOUBLE_EQ(pictures.Duration(), movie->Duration());
    if (c.sound) {
      EXPECT_EQ(movie->Track(2)->MediaType(), "soun");
      EXPECT_EQ(movie->Track(2)->Channels(), 2);
      EXPECT_NEAR(movie->Track(2)->Duration(), movie->Duration(), 1e-4);
    }
    // The sound cutter's editing still takes exact sources only.
    EXPECT_EQ(platform::EditableMovie::openEditable(folder / c.name), nullptr);
  }
}

TEST(VideoMovie, PartMovieIsAnEditListOverTheSource) {
  ScratchFolder folder;
  const auto source = folder / "Holiday clip.mp4";
  ASSERT_TRUE(media_test::makeClip(source, 3.0));
  const auto movie = platform::EditableMovie::openEditableVideo(source);
  ASSERT_NE(movie, nullptr);

  const auto temp = folder / "Temp Holiday__1";
  auto part = platform::EditableMovie::createMovie(temp);
  ASSERT_NE(part, nullptr);
  platform::MovieTrack* pictures = part->NewVideoTrack(160, 120, movie->TimeScale());
  ASSERT_NE(pictures, nullptr);
  ASSERT_TRUE(pictures->InsertVideoTrackSegment(*movie->Track(1), 1.0, 1.5, 0, true, false));
  platform::MovieTrack* sound = part->NewSoundTrack();
  ASSERT_TRUE(sound->InsertSoundTrackSegment(*movie->Track(2), 1.0, 1.5, 0, true, false));
  ASSERT_TRUE(part->CommitChanges());
  EXPECT_LT(std::filesystem::file_size(temp), 512u);

  const auto reopened = platform::EditableMovie::openAsMovie(temp);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->TrackCount(), 2);
  EXPECT_NEAR(reopened->Duration(), 1.5, 1e-9);
  const platform::MovieTrack& savedPictures = *reopened->Track(1);
  EXPECT_TRUE(savedPictures.isVideo());
  EXPECT_EQ(savedPictures.Width(), 160);
  EXPECT_EQ(savedPictures.Height(), 120);
  ASSERT_EQ(savedPictures.segments().size(), 1u);
  EXPECT_EQ(savedPictures.segments()[0].source, source);
  EXPECT_EQ(savedPictures.segments()[0].start, 90000);
  EXPECT_EQ(savedPictures.segments()[0].frames, 135000);
  const platform::MovieTrack& savedSound = *reopened->Track(2);
  EXPECT_TRUE(savedSound.timed());
  ASSERT_EQ(savedSound.segments().size(), 1u);
  EXPECT_EQ(savedSound.segments()[0].start, 44100);
  EXPECT_EQ(savedSound.segments()[0].frames, 66150);

  // A part whose source went away no longer opens.
  std::filesystem::remove(source);
  EXPECT_EQ(platform::EditableMovie::openAsMovie(temp), nullptr);
}

TEST(VideoMovie, InsertsRefuseWhatDoesNotFit) {
  ScratchFolder folder;
  ASSERT_TRUE(media_test::makeClip(folder / "clip.mp4", 2.0));
  const auto movie = platform::EditableMovie::openEditableVideo(folder / "clip.mp4");
  ASSERT_NE(movie, nullptr);
  const platform::MovieTrack& pictures = *movie->Track(1);
  const platform::MovieTrack& sound = *movie->Track(2);
  auto part = platform::EditableMovie::createMovie(folder / "Temp _1");

  platform::MovieTrack* soundTrack = part->NewSoundTrack();
  EXPECT_FALSE(soundTrack->InsertSoundTrackSegment(pictures, 0, 1, 0, true, false));
  platform::MovieTrack* other = part->NewVideoTrack(320, 240, 600);
  EXPECT_FALSE(other->InsertVideoTrackSegment(pictures, 0, 1, 0, true, false));  // time scale
  platform::MovieTrack* pictureTrack = part->NewVideoTrack(320, 240, movie->TimeScale());
  EXPECT_FALSE(pictureTrack->InsertVideoTrackSegment(sound, 0, 1, 0, true, false));
  EXPECT_FALSE(pictureTrack->InsertVideoTrackSegment(pictures, 2.5, 1, 0, true, false));
  EXPECT_FALSE(pictureTrack->InsertVideoTrackSegment(pictures, 0, -1, 0, true, false));
  EXPECT_FALSE(pictureTrack->InsertVideoTrackSegment(pictures, NAN, 1, 0, true, false));
  // The end of a part is the end of the movie, however long it was asked for.
  EXPECT_TRUE(pictureTrack->InsertVideoTrackSegment(pictures, 1.5, 10, 0, true, false));
  EXPECT_NEAR(pictureTrack->Duration(), movie->Duration() - 1.5, 1e-9);
  // Exact and decoded sound do not share a track.
  ASSERT_TRUE(soundTrack->InsertSoundTrackSegment(sound, 0, 1, 0, true, false));
  auto exact = platform::MovieTrack(platform::SoundFormat{44100, 2, 16});
  EXPECT_FALSE(soundTrack->InsertSoundTrackSegment(exact, 0, 0, 0, true, false));

  for (const auto& size : {std::pair{0, 120}, {160, 0}, {20000, 120}}) {
    EXPECT_EQ(part->NewVideoTrack(size.first, size.second, movie->TimeScale()), nullptr);
  }
  EXPECT_EQ(part->NewVideoTrack(160, 120, 0), nullptr);
}

TEST(VideoMovie, EditListParserTakesPictureTracksAndDecodedSound) {
  const std::string head = "QuillmarkEditList 1\n";
  ASSERT_TRUE(platform::EditListFile::parse(
      head + "track vide 90000 320 240\nsegment ffmpeg 0 0 900 /a.mov\n" +
      "track soun 44100 2 0 compressed\nsegment ffmpeg 1 0 441 /a.mov\nend\n"));
  const std::string bad[] = {
      head + "track vide 90000 320 240\nsegment sndfile 0 0 900 /a.wav\nend\n",
      head + "track soun 44100 2 0 compressed\nsegment sndfile 0 0 441 /a.wav\nend\n",
      head + "track vide 0 320 240\nend\n",
      head + "track vide 90000 0 240\nend\n",
      head + "track vide 90000 320 99999\nend\n",
      head + "track vide 90000 320\nend\n",
      head + "track vide 90000 320 240\nsegment ffmpeg 0 0 900 a.mov\nend\n",
  };
  for (const std::string& text : bad) EXPECT_FALSE(platform::EditListFile::parse(text)) << text;
}

TEST(VideoMovie, DamagedOrForeignFilesDoNotOpen) {
  ScratchFolder folder;
  ASSERT_TRUE(media_test::makeClip(folder / "whole.mp4", 2.0));
  const auto whole = test_support::readBytes(folder / "whole.mp4");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.mov", ""},
      {"text.mov", "Minutes of the meeting.\n"},
      {"noise.avi", std::string(4096, '\x5a')},
      {"half.mp4", whole.substr(0, whole.size() / 2)},  // its index is at the end
      {"playlist.mov", "#EXTM3U\n#EXTINF:10,\nfile:///etc/passwd\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::writeBytes(folder / c.name, c.bytes);
    EXPECT_EQ(platform::EditableMovie::openEditableVideo(folder / c.name), nullptr);
  }
  EXPECT_EQ(platform::EditableMovie::openEditableVideo(folder / "missing.mov"), nullptr);
  EXPECT_EQ(platform::EditableMovie::openEditableVideo(folder.path()), nullptr);
}

}  // namespace
