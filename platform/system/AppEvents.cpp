#include "platform/system/AppEvents.h"

#include "platform/system/AppEventsListener.h"

namespace platform {

AppEvents::AppEvents() : listener_(std::make_unique<AppEventsListener>(*this)) {}

AppEvents::~AppEvents() = default;

void AppEvents::Listen() { listener_->listen(); }

bool AppEvents::watchExecutables(const std::vector<std::string>& paths) {
  return listener_->watchExecutables(paths);
}

void AppEvents::setScanInterval(std::chrono::milliseconds interval) {
  listener_->setScanInterval(interval);
}

std::chrono::milliseconds AppEvents::scanInterval() const { return listener_->scanInterval(); }

}  // namespace platform
