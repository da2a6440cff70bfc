#pragma once

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/mainwindow/ThreadClass.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/MovieExporter.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace cutter::video {

// The movie exporter of one part: it writes the conversion's progress into
// App.makeprogress (App.qprog plus the percent done), and gives up as soon as
// its split is stopped, which leaves no part file behind.
class MyQ : public platform::MovieExporter {
 public:
  explicit MyQ(const ThreadClass& thread) : thread_(thread) {}

 protected:
  bool ProgressUpdatePercent(double percent) override;

 private:
  const ThreadClass& thread_;
};

// One row of the exporter table: the export type's menu text, its part
// extension, and the exporter subtype, which is also the file type.
struct ExporterRow {
  std::string_view menuText;
  std::string_view extension;
  std::string_view subtype;
};
// The row whose menu text or extension is key (the marker split keys by the
// text, the time split by the extension), without regard to case; nullptr
// for none.
const ExporterRow* exporterFor(std::string_view key);

// The frame size of a row of the frame-size menu: the source's own size for
// row 0, then 640 x 480, 480 x 360, 320 x 240, 160 x 120; nullopt for another row.
std::optional<std::pair<int, int>> frameSizeFor(int row, const platform::Movie& source);

// Copies range of every sound and picture track of source into new tracks
// of part, pictures at width x height, in track order; other tracks are left
// out. Calls yield after each track. A track that cannot take its range
// stays empty (the export then reports it).
void copyTracks(platform::EditableMovie& part, const platform::Movie& source,
                const MarkerPart& range, std::pair<int, int> frameSize,
                const std::function<void()>& yield);

// What converting one part gave: whether its file was written, and the
// message to show (empty for none).
struct ExportOutcome {
  bool written = false;
  QString message;
};

// Converts the saved part movie into partFile with the exporter of key's
// row: no row exports nothing and says nothing; an exporter that does not
// open says "Error opening the correct Exporter. (code)"; a failed conversion
// "Error on converting file: code". An existing part file is such a failure.
// The parts of one split share decoders, so the source is read once.
ExportOutcome exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                         std::string_view key, const ThreadClass& thread,
                         const std::shared_ptr<platform::DecoderShelf>& decoders);

}  // namespace cutter::video
