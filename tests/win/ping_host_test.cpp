/*
 * Runs PingHost against the loopback and against names that cannot be resolved. It also checks the
 * cells CellsFor makes for a ping-mode row and limits how long a stuck name lookup may hold
 * PingHost.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fixtures/stuck_resolver.h"
#include "monitor/ping_host.h"
#include "monitor/probe_row.h"

namespace tarnwick {
namespace {

TEST(PingHostTest, LoopbackAnswersAndUnknownNamesDoNot) {
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    const ProbeResult result = PingHost(host, kProbePingDataSize);
    EXPECT_EQ(result.status, "在线");
    EXPECT_TRUE(result.online);
    EXPECT_GE(result.latency_ms, 0);
  }
  // An empty name fails the same way as an unknown one: kPingNotResolved with online false.
  for (const std::string host : {"no-such-host.invalid", ""}) {
    EXPECT_EQ(PingHost(host), (ProbeResult{"错误目的地", kPingNotResolved, false})) << host;
  }
}

TEST(PingHostTest, PingModeRowShowsTheEchoStatus) {
  const ProbeCells cells = CellsFor(0, ProbeHost(kProbeByPing, {0, "127.0.0.1", 0}));
  EXPECT_EQ(cells.status, "在线");
  EXPECT_EQ(cells.image, 1);
  EXPECT_EQ(cells.latency.substr(cells.latency.size() - 2), "ms");
  // An unresolved host gives the latency text -2ms and image 0, against image 1 for the answering
  // loopback.
  EXPECT_EQ(CellsFor(1, ProbeHost(kProbeByPing, {1, "no-such-host.invalid", 0})),
            (ProbeCells{1, "-2ms", "错误目的地", 0}));
}

TEST(PingHostTest, UnansweredNameLookupFailsWithinTheLimit) {
  testing::StuckResolver resolver;
  const auto start = std::chrono::steady_clock::now();
  // The stuck resolver never answers, so the 3000 ms limit passed to PingHost must end the lookup;
  // kResolveMargin allows for scheduling beyond it.
  EXPECT_EQ(PingHost("dns-not-answering.example", kProbePingDataSize, 3000, resolver.Lookup()),
            (ProbeResult{"错误目的地", kPingNotResolved, false}));
  EXPECT_LT(testing::Since(start), std::chrono::milliseconds(3000) + testing::kResolveMargin);
}

}  // namespace
}  // namespace tarnwick
