#pragma once

#include "platform/ui/Rect.h"

#include <QString>

namespace platform {
class CheckBox;
class Container;
class EditField;
class PushButton;
class Timer;
}  // namespace platform

namespace locker {

// The main window's controls in the system font, each with its help tag.
platform::PushButton* button(platform::Container& on, const char* name, platform::Rect frame,
                             const QString& caption, const QString& help);
platform::CheckBox* checkBox(platform::Container& on, const char* name, platform::Rect frame,
                             const QString& caption, const QString& help);
platform::EditField* editField(platform::Container& on, const char* name, platform::Rect frame,
                               const QString& help);

// A mode other than off starts the timer.
void setTimer(platform::Timer& timer, int mode, int periodMs);

}  // namespace locker
