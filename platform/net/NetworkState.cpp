#include "platform/net/NetworkState.h"

#include <QNetworkInterface>

#include <algorithm>

namespace platform::NetworkState {

bool isConnected() {
  const QNetworkInterface::InterfaceFlags needed =
      QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
  const auto interfaces = QNetworkInterface::allInterfaces();
  return std::any_of(interfaces.begin(), interfaces.end(), [&](const QNetworkInterface& link) {
    if ((link.flags() & needed) != needed || link.flags().testFlag(QNetworkInterface::IsLoopBack))
      return false;
    const auto entries = link.addressEntries();
    return std::any_of(entries.begin(), entries.end(), [](const QNetworkAddressEntry& entry) {
      const QHostAddress address = entry.ip();
      return !address.isNull() && !address.isLoopback() && !address.isLinkLocal();
    });
  });
}

}  // namespace platform::NetworkState
