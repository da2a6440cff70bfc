#pragma once

#include "platform/media/SoundFormat.h"
#include "platform/media/TrackSegment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One track of a movie: a list of segments of source files. Exact sound
// tracks count sample frames of libsndfile sources. Timed tracks (sound and
// pictures of a movie opened for video editing) count time units of FFmpeg
// streams: sample frames for sound, TimeScale() units for pictures, from the
// start of the source movie. Other tracks ("text", "data", and the tracks of
// a movie only opened for reading) describe themselves.
class MovieTrack {
 public:
  // A sound track whose frames are exact (libsndfile sources and edit lists).
  explicit MovieTrack(const SoundFormat& format);
  // A track whose length is only known as a time (compressed or non-sound).
  MovieTrack(std::string mediaType, const SoundFormat& format, double duration);
  // A timed sound track of decoded sources; its frames are sample frames at
  // the format's rate.
  static std::unique_ptr<MovieTrack> timedSound(const SoundFormat& format);
  // A timed picture track of width x height pixels whose positions count
  // timeScale units a second.
  static std::unique_ptr<MovieTrack> picture(int width, int height, int timeScale);

  const std::string& MediaType() const { return mediaType_; }
  int SampleRate() const { return format_.sampleRate; }
  int Channels() const { return format_.channels; }
  // Picture tracks: the picture size and the time units a second.
  int Width() const { return width_; }
  int Height() const { return height_; }
  int TimeScale() const { return timeScale_; }
  std::int64_t Frames() const { return frames_; }
  // Seconds: frames / rate for exact and timed tracks.
  double Duration() const;

  const SoundFormat& format() const { return format_; }
  bool isSound() const { return mediaType_ == "soun"; }
  bool isVideo() const { return mediaType_ == "vide"; }
  bool frameAccurate() const { return frameAccurate_; }
  bool timed() const { return timed_; }
  // Whether segments can be cut from and inserted into the track.
  bool editable() const { return frameAccurate_ || timed_; }
  const std::vector<TrackSegment>& segments() const { return segments_; }

  // The frame of this track at a time in seconds. Both ends of every segment go
  // through here, so segments cut at shared times tile without gap or overlap.
  std::int64_t frameAt(double seconds) const;

  // Inserts sourceDuration seconds of source, from sourcePosition, at
  // destinationPosition of this track; later material moves back. The media is
  // referenced, never copied, whatever copyMedia says; there is no progress to
  // show. False when either track is not exact sound, the shapes differ, or a
  // position lies outside its track.
  bool InsertSoundTrackSegment(const MovieTrack& source, double sourcePosition,
                               double sourceDuration, double destinationPosition, bool copyMedia,
                               bool showProgress);
  // The same for picture tracks: both must be picture tracks of one time
  // scale. The pictures keep their own size in the source; this track's size
  // is the size they are exported at.
  bool InsertVideoTrackSegment(const MovieTrack& source, double sourcePosition,
                               double sourceDuration, double destinationPosition, bool copyMedia,
                               bool showProgress);

  // For readers of saved edit lists and media files: appends at the end.
  void appendSegment(const TrackSegment& segment);

 private:
  int rate() const { return isVideo() ? timeScale_ : format_.sampleRate; }
  // The checks both inserts share, once the kinds of track are known to fit.
  bool insertSegment(const MovieTrack& source, double sourcePosition, double sourceDuration,
                     double destinationPosition);
  void insertAt(std::int64_t position, std::vector<TrackSegment> pieces);

  std::string mediaType_;
  SoundFormat format_;
  bool frameAccurate_ = true;
  bool timed_ = false;
  int width_ = 0;
  int height_ = 0;
  int timeScale_ = 0;
  double duration_ = 0;  // for tracks that are not editable
  std::int64_t frames_ = 0;
  std::vector<TrackSegment> segments_;
};

}  // namespace platform
