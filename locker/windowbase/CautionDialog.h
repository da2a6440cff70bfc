#pragma once

#include <QString>

namespace platform {
class Window;
}

namespace locker {

// Warns before a setting that can cost the user work: OK goes on, Cancel
// (or Escape) leaves the setting as it was. True for OK.
bool cautionAccepted(platform::Window& within, const QString& message, const QString& explanation);

}  // namespace locker
