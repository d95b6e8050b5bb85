#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "fixtures/eventually.h"
#include "fixtures/loopback_ports.h"
#include "fixtures/stuck_resolver.h"
#include "monitor/tcp_probe.h"

namespace tarnwick {
namespace {

using testing::Eventually;
using testing::Ipv4;
using testing::kResolveMargin;
using testing::LoopbackPort;
using testing::Since;
using testing::StuckResolver;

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

// A refused connect fails at once with the same result: the time taken tells that the
// probe waited for an answer up to its limit.
TEST(TcpConnectTimeTest, UnansweredConnectFailsAtTheTimeLimit) {
  const LoopbackPort never_answering(LoopbackPort::Kind::kNeverAnswering);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TcpConnectTime("127.0.0.1", never_answering.port()), kTcpConnectFailed);
  EXPECT_GE(Since(start), kTcpConnectLimit - std::chrono::milliseconds(50));
}

TEST(TcpConnectTimeTest, UnansweredNameLookupFailsWithinTheLimit) {
  const LoopbackPort open(LoopbackPort::Kind::kOpen);
  StuckResolver resolver;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TcpConnectTime("dns-not-answering.example", open.port(), resolver.Lookup()),
            kTcpNotResolved);
  EXPECT_LT(Since(start), kTcpConnectLimit + kResolveMargin);
  // The answer that comes after the probe gave up lands where only its thread looks.
  resolver.Answer();
  EXPECT_TRUE(Eventually([&] { return resolver.Forgotten(); }));
}

TEST(TcpConnectTimeTest, ProcessEndsWhileANameLookupIsStuck) {
  EXPECT_EXIT(
      {
        StuckResolver resolver;
        const int result = TcpConnectTime("dns-not-answering.example", 3389, resolver.Lookup());
        std::exit(result == kTcpNotResolved ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A limit no answer that comes at all misses, however late its thread starts.
constexpr std::chrono::milliseconds kPatientLimit{60'000};

TEST(ResolveIpv4Test, PlainDottedAddressesAreReadAndEverythingElseLookedUp) {
  const std::uint32_t looked_up = Ipv4(10, 0, 0, 99);
  // By value: a lookup thread that starts late on a busy machine must not reach into this
  // test after it ended.
  const NameLookup lookup = [looked_up](const std::string& host) {
    return host == "unknown.example" ? std::nullopt : std::optional(looked_up);
  };
  struct Case {
    std::string host;
    std::optional<std::uint32_t> expected;
  };
  for (const Case& c : {
           Case{"192.168.1.20", Ipv4(192, 168, 1, 20)},
           Case{"0.0.0.0", Ipv4(0, 0, 0, 0)},
           Case{"255.255.255.255", Ipv4(255, 255, 255, 255)},
           Case{"server.example", looked_up},
           Case{"unknown.example", std::nullopt},
           Case{"", std::nullopt},
           // Forms the system's resolver reads its own way.
           Case{"010.0.0.1", looked_up},
           Case{"1.2.3", looked_up},
           Case{"1.2.3.256", looked_up},
           Case{"1.2.3.4.", looked_up},
           Case{"1.2.3.0004", looked_up},
           Case{" 1.2.3.4", looked_up},
       }) {
    EXPECT_EQ(ResolveIpv4(c.host, kPatientLimit, lookup), c.expected) << c.host;
  }
}

TEST(ResolveIpv4Test, AnswerWithinTheLimitIsTaken) {
  const NameLookup slow = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return std::optional(Ipv4(127, 0, 0, 1));
  };
  EXPECT_EQ(ResolveIpv4("slow.example", kPatientLimit, slow), Ipv4(127, 0, 0, 1));
}

}  // namespace
}  // namespace tarnwick
