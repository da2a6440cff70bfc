#pragma once

#include <optional>

namespace platform {

// Where a part's pictures lie in its source, in movie seconds, as the
// picture encoder learns it: the start once the first picture is placed,
// the end once the pictures got there. Until the end is known, `reached`
// is a time the part surely lasts to.
struct SourceSpan {
  std::optional<double> start;
  std::optional<double> end;
  double reached = 0;
};

}  // namespace platform
