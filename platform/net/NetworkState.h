#pragma once

namespace platform {

namespace NetworkState {

// True when some network interface other than loopback is up and running and
// holds an address that is not link-local, that is, the machine could reach
// another host. It says nothing about whether a given server answers.
bool isConnected();

}  // namespace NetworkState
}  // namespace platform
