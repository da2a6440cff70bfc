#pragma once

#include "cutter/markerdata/MarkerParts.h"
#include "cutter/split/SplitJob.h"
#include "cutter/split/SplitWorker.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace cutter {

// One part the split runner asks for: its number (from 1), the stretch of
// the source, where its temporary movie may go and the part file to write.
struct PartOrder {
  int number = 1;
  MarkerPart range;
  // The stretch of the part planned after this one, if there is one.
  std::optional<MarkerPart> next;
  platform::FolderItem temporaryMovie;
  platform::FolderItem partFile;
  // Tells the window of the part movie once it exists (on the main thread).
  std::function<void(std::shared_ptr<platform::EditableMovie>)> movieMade;
};

// What became of one part.
struct PartResult {
  enum class Kind {
    Written,     // the part file was written
    NotWritten,  // this part failed; the next part takes the next number
    NoMovie,     // no part movie could be made; its number goes to the next part
  };
  Kind kind = Kind::NotWritten;
  QString message;  // to show before the next part; empty for none
  int error = 0;    // the exporter's code for a part not written; 0 for none
};

// Cuts one part out of the source and writes it into its part file: what the
// cutters do differently in a split. Runs on the split's worker; anything
// for the window goes through the worker's onMain. An exception of the
// class library's kinds ends the whole split with its message.
class PartExporter {
 public:
  virtual ~PartExporter() = default;
  // Before the first part.
  virtual void prepare(const SplitJob& job) = 0;
  virtual PartResult makePart(const PartOrder& order, SplitWorker& worker) = 0;
};

}  // namespace cutter
