#pragma once

#include "cutter/mainwindow/MarkerParts.h"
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

// Copies the stretch of source into a new sound track of part and saves it;
// false when either step fails.
bool cutPart(platform::EditableMovie& part, const platform::MovieTrack& source,
             const MarkerPart& range);

// What exporting one part gave: whether its file was written, and the
// message to show (empty for none).
struct ExportOutcome {
  bool written = false;
  QString message;
};

// Exports the saved part movie into partFile as "AIFF" or "WAV" (16-bit,
// 44100 Hz, stereo). A part file that exists already is an error of that part.
ExportOutcome exportPart(const platform::FolderItem& partMovie,
                         const platform::FolderItem& partFile, const std::string& exportType,
                         const ThreadClass& thread);

}  // namespace cutter
