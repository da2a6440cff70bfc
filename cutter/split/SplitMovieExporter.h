#pragma once

#include "cutter/split/SplitWorker.h"
#include "platform/media/MovieExporter.h"

#include <functional>

namespace cutter {

// The movie exporter of one part: it tells partProgress how far the
// conversion is, and gives up as soon as its split is stopped, which leaves
// no part file behind.
class SplitMovieExporter : public platform::MovieExporter {
 public:
  explicit SplitMovieExporter(const SplitWorker& worker,
                              std::function<void(double percent)> partProgress = {})
      : worker_(worker), partProgress_(std::move(partProgress)) {}

 protected:
  bool ProgressUpdatePercent(double percent) override;

 private:
  const SplitWorker& worker_;
  std::function<void(double percent)> partProgress_;
};

}  // namespace cutter
