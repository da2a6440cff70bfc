#include "cutter/windowbase/Edition.h"

namespace cutter {
namespace {

const Edition* held = nullptr;

}  // namespace

const Edition& currentEdition() {
  static const Edition defaults;
  return held != nullptr ? *held : defaults;
}

void setCurrentEdition(const Edition* edition) { held = edition; }

}  // namespace cutter
