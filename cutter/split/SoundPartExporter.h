#pragma once

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/split/PartExporter.h"
#include "cutter/split/SplitWorker.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/SoundSourceCarry.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace cutter {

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

// Exports the part movie into partFile (16-bit, 44100 Hz, stereo) as the
// output type whose menu text is key (SoundOutputTypes.h). A type without a
// row, like an exporter that does not open, says "Error opening the correct
// Exporter. (code)"; a part file that exists already is an error of that
// part; a source that is gone or shorter than the part throws
// NilObjectException, as it ends the whole split. The parts of one split
// share carry, so each goes on with the source where the one before stopped.
PartResult exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                      std::string_view key, const SplitWorker& worker,
                      std::shared_ptr<platform::SoundSourceCarry> carry = nullptr);

// The audio cutter's parts: the stretch of the first sound track, exported
// as the output type whose menu text is key. A part whose movie cannot be
// made ends the split.
class SoundPartExporter : public PartExporter {
 public:
  explicit SoundPartExporter(std::string key) : key_(std::move(key)) {}

  void prepare(const SplitJob& job) override;
  PartResult makePart(const PartOrder& order, SplitWorker& worker) override;

 private:
  std::string key_;
  const platform::MovieTrack* source_ = nullptr;
  bool direct_ = false;  // parts are copied without converting
  std::shared_ptr<platform::SoundSourceCarry> carry_;
};

}  // namespace cutter
