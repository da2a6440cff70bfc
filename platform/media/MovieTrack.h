#pragma once

#include "platform/media/SoundFormat.h"
#include "platform/media/TrackSegment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One track of a movie. A sound track is a list of segments of source files;
// other tracks ("vide", "text", "data") only describe themselves for now.
class MovieTrack {
 public:
  // A sound track whose frames are exact (libsndfile sources and edit lists).
  explicit MovieTrack(const SoundFormat& format);
  // A track whose length is only known as a time (compressed or non-sound).
  MovieTrack(std::string mediaType, const SoundFormat& format, double duration);

  const std::string& MediaType() const { return mediaType_; }
  int SampleRate() const { return format_.sampleRate; }
  int Channels() const { return format_.channels; }
  std::int64_t Frames() const { return frames_; }
  // Seconds: frames / rate for exact sound tracks.
  double Duration() const;

  const SoundFormat& format() const { return format_; }
  bool isSound() const { return mediaType_ == "soun"; }
  bool frameAccurate() const { return frameAccurate_; }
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

  // For readers of saved edit lists and media files: appends at the end.
  void appendSegment(const TrackSegment& segment);

 private:
  void insertAt(std::int64_t position, std::vector<TrackSegment> pieces);

  std::string mediaType_;
  SoundFormat format_;
  bool frameAccurate_ = true;
  double duration_ = 0;  // for tracks that are not frame-accurate
  std::int64_t frames_ = 0;
  std::vector<TrackSegment> segments_;
};

}  // namespace platform
