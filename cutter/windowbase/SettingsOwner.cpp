#include "cutter/windowbase/SettingsOwner.h"

#include "platform/core/Application.h"

#include <stdexcept>

namespace cutter {

SettingsOwner& SettingsOwner::current() {
  auto* owner = dynamic_cast<SettingsOwner*>(platform::Application::instance());
  if (owner == nullptr) throw std::logic_error("The cutter's App does not exist");
  return *owner;
}

}  // namespace cutter
