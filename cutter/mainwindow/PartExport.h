#pragma once

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/mainwindow/ThreadClass.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"

#include <QString>

#include <string>

namespace cutter {

// The split's movie exporter: it gives up as soon as its split is stopped,
// which leaves no part file behind.
class MyQ : public platform::MovieExporter {
 public:
  explicit MyQ(const ThreadClass& thread) : thread_(thread) {}

 protected:
  bool ProgressUpdatePercent(double percent) override;

 private:
  const ThreadClass& thread_;
};

// The source's first sound track, or nullptr.
const platform::MovieTrack* firstSoundTrack(const platform::Movie& movie);

// Whether a part of source is written as its own samples (16-bit, 44100 Hz,
// stereo output from at most 16-bit integer samples of that rate and
// channels), so nothing is converted and no temporary part movie is needed.
bool copiesWithoutConverting(const platform::MovieTrack& source);

// Copies the stretch of source into a new sound track of part; false when
// that fails.
bool cutPart(platform::EditableMovie& part, const platform::MovieTrack& source,
             const MarkerPart& range);

// What exporting one part gave: whether its file was written, and the
// message to show (empty for none).
struct ExportOutcome {
  bool written = false;
  QString message;
};

// Exports the part movie into partFile as "AIFF" or "WAV" (16-bit, 44100 Hz,
// stereo). A part file that exists already is an error of that part; a
// source that is gone or shorter than the part throws NilObjectException,
// as it ends the whole split.
ExportOutcome exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                         const std::string& exportType, const ThreadClass& thread);

}  // namespace cutter
