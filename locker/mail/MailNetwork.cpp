#include "locker/mail/MailNetwork.h"

#include "platform/net/NetworkState.h"

#include <utility>

namespace locker {
namespace {

std::function<bool()>& stateOverride() {
  static std::function<bool()> state;
  return state;
}

}  // namespace

bool mailNetworkConnected() {
  return stateOverride() ? stateOverride()() : platform::NetworkState::isConnected();
}

std::function<bool()> overrideMailNetworkState(std::function<bool()> state) {
  return std::exchange(stateOverride(), std::move(state));
}

}  // namespace locker
