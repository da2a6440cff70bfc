#pragma once

#include <functional>

namespace locker {

// Whether the machine is connected to a network, as the log mailer and the
// "Notify when:" warning ask it (platform::NetworkState::isConnected).
bool mailNetworkConnected();

// The test seam: answers mailNetworkConnected from `state` until it is given
// an empty function again. Returns the previous override.
std::function<bool()> overrideMailNetworkState(std::function<bool()> state);

}  // namespace locker
