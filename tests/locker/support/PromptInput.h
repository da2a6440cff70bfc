#pragma once

#include <QString>

namespace lockertest {

// Types into the open password prompt and presses Return, as the user does:
// the prompt judges the text at once and goes on as Enter when it matches.
void enterInPrompt(const QString& typed);

// Runs the event loop until the password check under way, if any, has
// answered (a window asked for it on a worker thread).
void awaitPasswordCheck();

}  // namespace lockertest
