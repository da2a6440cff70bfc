#pragma once

#include <span>
#include <string_view>

namespace cutter::video {

// One row of the exporter table: the export type's menu text, its part
// extension, and the exporter subtype.
struct ExporterRow {
  std::string_view menuText;
  std::string_view extension;
  std::string_view subtype;
};

// The rows in the type menu's order.
std::span<const ExporterRow> exporterRows();

// The row whose menu text or extension is key (the marker split keys by the
// text, the time split by the extension), without regard to case; nullptr
// for none.
const ExporterRow* exporterFor(std::string_view key);

}  // namespace cutter::video
