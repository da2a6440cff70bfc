#pragma once

#include <QString>

namespace platform {
class StaticText;
}

namespace locker {

// The block screen's message naming the blocked application.
QString blockMessage(const QString& name);

// Puts the message for `name` in the block screen's label so that all of it
// shows in the label's fixed frame, whatever the name: at the layout's text
// size when it fits, else a little smaller, else with the name shortened in
// its middle ("…").
void showBlockMessage(platform::StaticText& label, const QString& name);

}  // namespace locker
