#pragma once

#include "platform/media/DecoderShelf.h"
#include "platform/media/MediaError.h"
#include "platform/media/Movie.h"
#include "platform/media/PictureEncoderCarry.h"
#include "platform/media/SoundSourceCarry.h"
#include "platform/media/SoundWriter.h"
#include "platform/media/VideoContainer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Converts a movie into a new file, as a QuickTime movie exporter does: open
// an exporter for a file kind, set the sound format, convert. Every failure
// leaves Lasterror() set to a MediaError code (MediaError.h) and no file
// behind; an existing destination is never touched.
//
// Sound exporters: OpenSoundExporter with the kind of file, OpenAIFFExporter,
// or OpenExporter with ("AIFF", "soun") for AIFF and ("WAVE", "soun") for
// WAV. Movie exporters: OpenExporter with
// manufacturer "appl" and "MooV" (QuickTime), "mpg4" (MPEG-4), "M4V" or
// "dvc!" (DV stream), which write the movie's first picture and sound tracks
// (VideoExport.h) and ignore SetSoundFormat. Any other pair, or a movie
// exporter whose encoders this FFmpeg lacks, fails with ExporterNotFound.
class MovieExporter {
 public:
  MovieExporter() = default;
  virtual ~MovieExporter() = default;
  MovieExporter(const MovieExporter&) = delete;
  MovieExporter& operator=(const MovieExporter&) = delete;

  bool OpenSoundExporter(SoundFileKind kind);
  bool OpenAIFFExporter();
  bool OpenExporter(const std::string& subtype, const std::string& manufacturer);

  // sampleSize must be 16, dataFormat fourCC("NONE") (uncompressed PCM, in
  // the byte order of the container) and numChannels 1 or 2; the rate is
  // 16.16 fixed point (44100 Hz is 0xAC440000), from 8000 Hz to the 65535 Hz
  // that format can hold.
  // Otherwise Lasterror() becomes BadFormat and the format stays as it was.
  bool SetSoundFormat(int sampleSize, std::uint32_t sampleRate, std::uint32_t dataFormat,
                      int numChannels);
  // Rates above 48 kHz are written only with high-resolution audio on.
  bool EnableHighResolutionAudio() const { return highResolution_; }
  void SetEnableHighResolutionAudio(bool on) { highResolution_ = on; }

  int Lasterror() const { return lastError_; }

  // Movie exporters of the parts of one split share a shelf: each part goes
  // on decoding where the one before stopped instead of reading its stretch
  // of the source again.
  void ShareDecoders(std::shared_ptr<DecoderShelf> shelf) { shelf_ = std::move(shelf); }
  // Movie exporters of the parts of one split share a carry: a part that
  // starts where the one before ended goes on with its picture encoder
  // (PictureEncoderCarry.h). Its next part is set before each conversion.
  void CarryPictureEncoder(std::shared_ptr<PictureEncoderCarry> carry) {
    carry_ = std::move(carry);
  }

  // Sound exporters of the parts of one split share a carry: a part goes on
  // with the source's reader and conversion where the one before stopped
  // (SoundSourceCarry.h).
  void CarrySoundSources(std::shared_ptr<SoundSourceCarry> carry) {
    soundCarry_ = std::move(carry);
  }

  // 0..1, advanced while ConvertMovieToFile runs; readable from any thread.
  double Progress() const { return progress_.load(); }
  void SetProgress(double value) { progress_.store(value); }
  // Called on the converting thread each time Progress advances.
  void SetProgressCallback(std::function<void(double)> callback) {
    callback_ = std::move(callback);
  }

  // Writes the first sound track of movie (or, for a movie exporter, its
  // first picture and sound tracks) to destination, which must not exist yet. The file is written
  // under a hidden temporary name in the same folder and renamed when complete. flags must be 0.
  bool ConvertMovieToFile(const Movie& movie, const std::filesystem::path& destination, int flags);

 protected:
  // Raised while converting with the share done in percent; true stops the
  // conversion (Cancelled). The default tells the progress callback.
  virtual bool ProgressUpdatePercent(double percent);

 private:
  bool fail(MediaError error);
  MediaError convert(const MovieTrack& track, const std::filesystem::path& destination);
  MediaError convertMovie(const Movie& movie, const std::filesystem::path& destination);
  // Writes a new file at destination through write (given the open file's
  // descriptor) and puts it in place only when write succeeded; a destination
  // that exists is refused.
  MediaError writeNewFile(const std::filesystem::path& destination,
                          const std::function<MediaError(int fd)>& write);
  // Called as the conversion advances: stores the share and raises
  // ProgressUpdatePercent; false stops the conversion.
  bool advance(double share);

  std::optional<SoundFileKind> sound_;
  std::optional<VideoContainer> video_;
  int sampleRate_ = 44100;
  int channels_ = 2;
  bool highResolution_ = false;
  int lastError_ = 0;
  std::atomic<double> progress_{0.0};
  std::function<void(double)> callback_;
  std::shared_ptr<DecoderShelf> shelf_;
  std::shared_ptr<PictureEncoderCarry> carry_;
  std::shared_ptr<SoundSourceCarry> soundCarry_;
};

}  // namespace platform
