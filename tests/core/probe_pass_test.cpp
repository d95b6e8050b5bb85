/*
 * Tests that ProbeRow turns each probe mode's result into the cells it hands to the window sink,
 * and that it holds the write lock only around that hand-off, never during the probe itself. Also
 * tests StartProbePass: it queues one task per row onto a WorkerPool, which runs no more rows at
 * once than it has threads. A pool that was never started accepts no rows and keeps no copy of the
 * shared context. Collected gathers every sink call per row behind its own mutex, because sinks
 * are called from pool threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/event_object.h"
#include "fixtures/eventually.h"
#include "fixtures/loopback_ports.h"
#include "monitor/probe_pass.h"
#include "monitor/tcp_probe.h"

namespace tarnwick {
namespace {

using testing::Eventually;
using testing::LoopbackPort;

// Collects what the probes hand to the window, row by row.
struct Collected {
  // Guards rows, since sinks run on pool threads while the test thread reads the counts.
  std::mutex mutex;
  std::map<int, std::vector<ProbeCells>> rows;

  // The sink captures this, so a Collected must outlive every probe that may still call the sink
  // it returns.
  ProbeSink Sink() {
    return [this](const ProbeCells& cells) {
      std::lock_guard lock(mutex);
      rows[cells.row].push_back(cells);
    };
  }
  // Counts cell sets over all rows, so a row written twice counts twice; the tests compare this
  // with the number of rows they started.
  int Count() {
    std::lock_guard lock(mutex);
    int count = 0;
    for (const auto& [row, cells] : rows) {
      count += static_cast<int>(cells.size());
    }
    return count;
  }
};

// Real loopback ports: an open one accepts the TCP probe, a closed one refuses it. A host under
// .invalid never resolves, and port 0 can't be connected to.
TEST(ProbeRowTest, CellsOfEachProbeModeOnLoopback) {
  const LoopbackPort open(LoopbackPort::Kind::kOpen);
  const LoopbackPort closed(LoopbackPort::Kind::kClosed);
  CriticalSectionLock lock;
  // ProbeByMode reads the mode through the lambda on every probe, so storing a new value before
  // each case switches modes without building another context.
  std::atomic<int> mode{kProbeByTcp};
  Collected collected;
  const ProbeContext context{ProbeByMode([&] { return mode.load(); }), lock, collected.Sink()};
  struct Case {
    int mode;
    ProbeTarget target;
    ProbeCells expected;  // an empty latency stands for any time of a connection
  };
  for (const Case& c : {
           Case{kProbeByTcp, {0, "127.0.0.1", open.port()}, {0, "", "在线", 1}},
           Case{kProbeByTcp, {1, "127.0.0.1", closed.port()}, {1, "-4ms", "离线", 0}},
           Case{kProbeByTcp, {2, "no-such-host.invalid", open.port()}, {2, "-2ms", "离线", 0}},
           Case{kProbeByTcp, {3, "127.0.0.1", 0}, {3, "-4ms", "离线", 0}},
           Case{2, {4, "127.0.0.1", open.port()}, {4, "0ms", "", 0}},
           Case{-1, {5, "127.0.0.1", open.port()}, {5, "0ms", "", 0}},
       }) {
    // Each case uses its own row, so cells from an earlier case can't be mistaken for this one's.
    SCOPED_TRACE(c.target.row);
    mode = c.mode;
    ProbeRow(c.target, context);
    // Exactly one cell set per row: a probe writes its row once.
    ASSERT_EQ(collected.rows[c.target.row].size(), 1u);
    ProbeCells cells = collected.rows[c.target.row].front();
    // A connection's time varies, so it is checked by shape. For "3ms", stoi gives 3 and
    // to_string(3) + "ms" gives "3ms" again. Text that doesn't start with a number makes stoi
    // throw, which fails the test. Clearing the latency then lets the whole struct be compared.
    if (c.expected.latency.empty()) {
      const int latency = std::stoi(cells.latency);
      EXPECT_GE(latency, 0);
      EXPECT_EQ(cells.latency, std::to_string(latency) + "ms");
      cells.latency.clear();
    }
    EXPECT_EQ(cells, c.expected);
  }
}

// The probe blocks on finish_probe so the test thread can try the lock while the probe is under
// way. The sink tries the lock from a second thread, so the result doesn't depend on whether the
// lock lets its own holder enter again.
TEST(ProbeRowTest, ReleasesTheWriteLockAndHoldsItOnlyForTheWrite) {
  CriticalSectionLock lock;
  EventObject probing(true);
  EventObject finish_probe(true);
  std::atomic<bool> lock_free_while_probing{false};
  std::atomic<bool> lock_held_while_writing{false};
  const ProbeContext context{[&](const ProbeTarget&) {
                               probing.Set();
                               finish_probe.Wait();
                               return ProbeResult{"在线", 7, true};
                             },
                             lock,
                             [&](const ProbeCells&) {
                               // get() waits for the other thread. A failed TryEnter there means
                               // ProbeRow held the lock while calling the sink.
                               lock_held_while_writing = !std::async(std::launch::async, [&] {
                                                            const bool entered = lock.TryEnter();
                                                            if (entered) {
                                                              lock.Leave();
                                                            }
                                                            return entered;
                                                          }).get();
                             }};
  // ProbeRow runs on its own thread so that this thread can look at the lock while the probe
  // waits.
  auto row = std::async(std::launch::async, [&] { ProbeRow({0, "h", 1}, context); });
  probing.Wait();
  // probing was set from inside the probe, so the probe is running now; the lock must be free.
  if (lock.TryEnter()) {
    lock_free_while_probing = true;
    lock.Leave();
  }
  // Lets the probe return, so ProbeRow goes on to the write.
  finish_probe.Set();
  row.get();
  EXPECT_TRUE(lock_free_while_probing);
  EXPECT_TRUE(lock_held_while_writing);
  // Once ProbeRow has returned, the lock must be free again.
  EXPECT_TRUE(lock.TryEnter());
  lock.Leave();
}

// Fifty threads for eighty rows: every probe blocks on release, so exactly fifty should run while
// thirty wait in the queue.
TEST(ProbePassTest, EightyRowsAllRunAtMostFiftyAtOnce) {
  WorkerPool pool;
  ASSERT_TRUE(pool.Start({.threads = 50}));
  CriticalSectionLock lock;
  EventObject release(true);
  std::atomic<int> probing{0};
  std::atomic<int> most_probing{0};
  Collected collected;
  auto context = std::make_shared<const ProbeContext>(
      ProbeContext{[&](const ProbeTarget& target) {
                     const int now = ++probing;
                     int most = most_probing.load();
                     // Raises most_probing to now unless a larger peak is already stored. A failed
                     // compare_exchange_weak reloads most and tries again. For example, with now 5
                     // and most 4, it stores 5; with now 5 and most 6, it stops.
                     while (now > most && !most_probing.compare_exchange_weak(most, now)) {
                     }
                     release.Wait();
                     --probing;
                     // The latency equals the row, so row 7's cells read "7ms" and each row's
                     // write can be told apart.
                     return ProbeResult{"在线", target.row, true};
                   },
                   lock, collected.Sink()});
  std::vector<ProbeTarget> targets;
  for (int row = 0; row < 80; ++row) {
    targets.push_back({row, "10.0.0." + std::to_string(row), 3389});
  }
  // StartProbePass returns the number of rows the pool accepted.
  EXPECT_EQ(StartProbePass(pool, targets, context), 80);
  // 50 blocked probes plus 30 queued tasks account for all 80 rows.
  ASSERT_TRUE(Eventually([&] { return probing == 50 && pool.QueuedCount() == 30; }));
  release.Set();
  // All 80 writes arrived and no task is left running or queued.
  ASSERT_TRUE(Eventually([&] { return collected.Count() == 80 && pool.IsIdle(); }));
  EXPECT_EQ(most_probing, 50);
  ASSERT_EQ(collected.rows.size(), 80u);
  for (const auto& [row, cells] : collected.rows) {
    ASSERT_EQ(cells.size(), 1u);
    // ProbeResult{"在线", row, true} must come out as cells {row, "<row>ms", "在线", 1}.
    EXPECT_EQ(cells.front(), (ProbeCells{row, std::to_string(row) + "ms", "在线", 1}));
  }
}

// A WorkerPool that was never started refuses the tasks.
TEST(ProbePassTest, RefusedPassKeepsNothing) {
  WorkerPool stopped;
  CriticalSectionLock lock;
  auto context = std::make_shared<const ProbeContext>(ProbeContext{
      [](const ProbeTarget&) { return ProbeResult{}; }, lock, [](const ProbeCells&) {}});
  EXPECT_EQ(StartProbePass(stopped, {{0, "127.0.0.1", 3389}, {1, "127.0.0.2", 3389}}, context), 0);
  // A use count of 1 shows that no refused task kept a copy of the shared context.
  EXPECT_EQ(context.use_count(), 1);
}

}  // namespace
}  // namespace tarnwick
