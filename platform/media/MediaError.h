#pragma once

namespace platform {

// Failure codes of the media classes. They carry the numbers of the Mac OS and
// QuickTime codes they stand for, so a message that shows a code shows a
// familiar one. 0 means no error.
enum class MediaError : int {
  None = 0,
  DiskFull = -34,            // dskFulErr: no space left for the part file
  Io = -36,                  // ioErr: a read or write failed
  FileNotFound = -43,        // fnfErr: source or destination folder missing
  FileExists = -48,          // dupFNErr: the destination file already exists
  Param = -50,               // paramErr: empty path, null movie, unknown flags
  Permission = -54,          // permErr: no right to read or write
  OutOfMemory = -108,        // memFullErr
  BadFormat = -206,          // badFormat: a sound or picture format the exporter cannot write
  ExporterNotFound = -2003,  // cantFindHandler: no exporter for subtype and manufacturer
  ExporterNotOpen = -2004,   // cantOpenHandler: conversion before an exporter was opened
  NoSoundTrack = -2009,      // invalidTrack: the movie has no sound to export
  InvalidMovie = -2010,      // invalidMovie: a source of the movie does not open
  Cancelled = -2019,         // progressProcAborted: the progress handler stopped it
  NoVideoTrack = -2041,      // noVideoTrackInMovieErr: the movie has no pictures to export
  SourceEnded = -2046,       // endOfDataReached: a source holds fewer frames than promised
  TooLarge = -2053,          // featureUnsupported: the part exceeds the 4 GB of AIFF/WAV
  CodecFailed = -8960,       // codecErr: a source did not decode, or an encoder failed
};

constexpr int code(MediaError error) { return static_cast<int>(error); }

// Maps an errno value of a failed file operation to its media error.
MediaError mediaErrorFromErrno(int error);

// What a negative FFmpeg code of a failed codec or scaler call means:
// OutOfMemory when an allocation failed, else `otherwise`. A library FFmpeg
// wraps (x264) tells a failed allocation only as an external error, leaving
// ENOMEM in errno: clear errno before the call.
MediaError codecFailure(int averror, MediaError otherwise = MediaError::CodecFailed);

}  // namespace platform
