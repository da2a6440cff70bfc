#pragma once

#include <QString>

namespace platform {

// Opens an address in the user's default browser (a bare "example.com" counts as
// a web address). Reports nothing; returns whether the desktop took the request.
bool ShowURL(const QString& address);

// The system's alert sound.
void Beep();

}  // namespace platform
