#include "platform/net/NetworkState.h"
#include "platform/testing/TestProgram.h"

#include <cstdio>
#include <cstring>

// `--print-network-state` prints the network state and ends: the network
// state test runs this program again inside a network namespace of its own.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--print-network-state") == 0) {
    std::puts(platform::NetworkState::isConnected() ? "connected" : "not connected");
    return 0;
  }
  return platform::testing::runAllTests(argc, argv);
}
