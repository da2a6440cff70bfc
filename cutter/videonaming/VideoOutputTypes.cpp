#include "cutter/videonaming/VideoOutputTypes.h"

#include "platform/core/Strings.h"

namespace cutter::video {
namespace {

constexpr ExporterRow kExporters[] = {
    {"Quicktime Movie", ".mov", "MooV"},
    {"Mpeg4", ".mp4", "mpg4"},
    {"M4V", ".m4v", "M4V"},
    {"DV Stream", ".dv", "dvc!"},
};

}  // namespace

std::span<const ExporterRow> exporterRows() { return kExporters; }

const ExporterRow* exporterFor(std::string_view key) {
  for (const ExporterRow& row : kExporters) {
    if (platform::equalsIgnoreCase(key, row.menuText) ||
        platform::equalsIgnoreCase(key, row.extension))
      return &row;
  }
  return nullptr;
}

}  // namespace cutter::video
