#include "platform/net/NetworkState.h"
#include "platform/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

// `--print-network-state` prints the network state and ends: the network
// state test runs this program again inside a network namespace of its own.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--print-network-state") == 0) {
    std::puts(platform::NetworkState::isConnected() ? "connected" : "not connected");
    return 0;
  }
  platform::testing::testApplication();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
