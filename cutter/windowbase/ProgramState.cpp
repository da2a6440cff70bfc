#include "cutter/windowbase/ProgramState.h"

#include "platform/core/Application.h"

#include <stdexcept>

namespace cutter {

ProgramState& ProgramState::current() {
  auto* owner = dynamic_cast<ProgramState*>(platform::Application::instance());
  if (owner == nullptr) throw std::logic_error("The cutter's App does not exist");
  return *owner;
}

}  // namespace cutter
