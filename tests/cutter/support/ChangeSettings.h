#pragma once

#include "cutter/settings/Settings.h"

namespace cutter_test_support {

// Changes some split settings as the program does: a copy of what is held,
// edited, handed back through one set (validated, one changed signal).
template <class Change>
void changeSettings(cutter::Settings& settings, Change change) {
  cutter::SplitSettings next = settings.value();
  change(next);
  settings.set(next);
}

}  // namespace cutter_test_support
