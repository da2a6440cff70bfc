#pragma once

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/split/PartExporter.h"
#include "cutter/split/SplitWorker.h"
#include "cutter/videonaming/VideoOutputTypes.h"
#include "platform/files/FolderItem.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/PictureEncoderCarry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cutter::video {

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

// A split's progress while part n is converted, 100 units a part: the
// parts before it and the whole percent of it done.
std::int32_t splitProgress(int n, double percent);

// Converts the saved part movie into partFile with the exporter of key's
// row: no row exports nothing and says nothing; an exporter that does not
// open says "Error opening the correct Exporter. (code)"; a failed conversion
// "Error on converting file: code". An existing part file is such a failure.
// The parts of one split share decoders, so the source is read once, and a
// picture encoder, carried on from each part to the next that continues it.
PartResult exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                      std::string_view key, const SplitWorker& worker,
                      const std::shared_ptr<platform::DecoderShelf>& decoders,
                      const std::shared_ptr<platform::PictureEncoderCarry>& carry,
                      const std::function<void(double percent)>& partProgress = {});

// The video cutter's parts: every sound and picture track of the stretch,
// pictures at the frame size of the chosen row, converted by the exporter
// of the export type; progress tells the split's progress as it goes. A
// part whose movie cannot be made or saved is skipped with a message and
// its number goes to the next part.
class MoviePartExporter : public cutter::PartExporter {
 public:
  MoviePartExporter(std::string exporterKey, int frameSizeRow,
                    std::function<void(std::int32_t units)> progress)
      : exporterKey_(std::move(exporterKey)),
        frameSizeRow_(frameSizeRow),
        progress_(std::move(progress)) {}

  // A frame-size row outside the menu ends the split (NilObjectException).
  void prepare(const SplitJob& job) override;
  PartResult makePart(const PartOrder& order, SplitWorker& worker) override;

 private:
  std::string exporterKey_;
  int frameSizeRow_ = 0;
  std::function<void(std::int32_t units)> progress_;
  std::shared_ptr<const platform::Movie> source_;
  std::pair<int, int> frameSize_;
  // The parts of one split share decoders, so the source is read once, and
  // the picture encoder, so it is set up once.
  std::shared_ptr<platform::DecoderShelf> decoders_ = std::make_shared<platform::DecoderShelf>();
  std::shared_ptr<platform::PictureEncoderCarry> carry_ =
      std::make_shared<platform::PictureEncoderCarry>();
};

}  // namespace cutter::video
