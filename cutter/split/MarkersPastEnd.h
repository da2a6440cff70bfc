#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace cutter {

// Why a marker split cannot start: markers of the marker string (count of
// them) that begin at or after the source's end, duration seconds, hold
// nothing of it. Empty when every marker begins inside the source.
QString markersPastEnd(std::string_view markers, std::int32_t count, double duration);

}  // namespace cutter
