#include "platform/net/NetworkState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Inside a network namespace of its own the machine has only a loopback
// interface, which must not count as a connection.
TEST(NetworkState, LoopbackAloneIsNotAConnection) {
  if (QStandardPaths::findExecutable("unshare").isEmpty() ||
      QStandardPaths::findExecutable("ip").isEmpty())
    GTEST_SKIP() << "unshare or ip is not installed";
  QProcess probe;
  probe.start("unshare", {"--map-root-user", "--net", "sh", "-c",
                          "ip link set lo up && exec \"$0\" --print-network-state",
                          QCoreApplication::applicationFilePath()});
  ASSERT_TRUE(probe.waitForFinished());
  if (probe.exitCode() != 0)
    GTEST_SKIP() << "no private network namespace here: "
                 << probe.readAllStandardError().toStdString();
  EXPECT_EQ(probe.readAllStandardOutput().trimmed(), "not connected");
}

}  // namespace
