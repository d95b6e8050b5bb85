#include <gtest/gtest.h>

#include <string>

#include "fixtures/loopback_ports.h"
#include "monitor/tcp_probe.h"

namespace tarnwick {
namespace {

using testing::LoopbackPort;

TEST(TcpConnectTimeTest, LoopbackResults) {
  const LoopbackPort open(LoopbackPort::Kind::kOpen);
  const LoopbackPort closed(LoopbackPort::Kind::kClosed);
  struct Case {
    std::string host;
    int port;
    int expected;  // 0 stands for any time that shows a connection
  };
  for (const Case& c : {
           Case{"127.0.0.1", open.port(), 0},
           Case{"localhost", open.port(), 0},
           Case{"127.0.0.1", closed.port(), kTcpConnectFailed},
           Case{"127.0.0.1", 0, kTcpConnectFailed},
           // A port beyond 65535 must not wrap round to the open one.
           Case{"127.0.0.1", open.port() + 65536, kTcpConnectFailed},
           Case{"127.0.0.1", open.port() - 65536, kTcpConnectFailed},
           Case{"no-such-host.invalid", open.port(), kTcpNotResolved},
           Case{"", open.port(), kTcpNotResolved},
       }) {
    SCOPED_TRACE(c.host + ":" + std::to_string(c.port));
    const int result = TcpConnectTime(c.host, c.port);
    if (c.expected == 0) {
      EXPECT_GE(result, 0);
      EXPECT_LT(result, kTcpConnectLimit.count());
    } else {
      EXPECT_EQ(result, c.expected);
    }
  }
}

TEST(TcpConnectTimeTest, UnansweredConnectFailsAtTheTimeLimit) {
  const LoopbackPort never_answering(LoopbackPort::Kind::kNeverAnswering);
  EXPECT_EQ(TcpConnectTime("127.0.0.1", never_answering.port()), kTcpConnectFailed);
}

}  // namespace
}  // namespace tarnwick
