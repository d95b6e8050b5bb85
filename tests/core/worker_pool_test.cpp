/*
 * Tests the worker pool through its public calls: how many workers and how much stack Start gives,
 * which calls each state refuses, how the four stop modes treat running and queued items, how many
 * items run at once, and how a finished item is reported to waiters. Gate makes items block until
 * the test opens it, so busy and queued counts hold still while they are read; Eventually polls
 * for counts that the worker threads reach on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "base/event_object.h"
#include "fixtures/eventually.h"
#include "monitor/worker_pool.h"

namespace tarnwick {
namespace {

using std::chrono::milliseconds;
using testing::Eventually;

// Items that block until the test opens the gate.
struct Gate {
  EventObject open{true};
  std::atomic<int> running{0};
  std::atomic<int> most_running{0};
  std::atomic<int> finished{0};

  // Each item raises running, records the highest value seen, blocks until open is set, then moves
  // itself from running to finished.
  WorkerPool::Item Item() {
    return [this] {
      const int now = ++running;
      int most = most_running.load();
      // compare_exchange_weak reloads most on failure, so the loop ends once this thread stored
      // now or another thread stored a value at least as high; a spurious failure only repeats the
      // loop.
      while (now > most && !most_running.compare_exchange_weak(most, now)) {
      }
      open.Wait();
      --running;
      ++finished;
    };
  }
};

TEST(WorkerPoolTest, ThreadCountDefaultsAndHooks) {
  struct Case {
    std::optional<int> threads;
    int workers;
  };
  // No thread count gives 5 workers, while zero or a negative count gives 1; 99 in the trace marks
  // the case with no count.
  for (const Case& c : {Case{std::nullopt, 5}, Case{0, 1}, Case{-3, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.threads.value_or(99));
    WorkerPool pool;
    std::atomic<int> worker_starts{0}, worker_exits{0}, starts{0}, stops{0};
    pool.SetWorkerHooks([&] { ++worker_starts; }, [&] { ++worker_exits; });
    pool.SetPoolHooks([&] { ++starts; }, [&] { ++stops; });
    ASSERT_TRUE(pool.Start({.threads = c.threads}));
    EXPECT_EQ(pool.State(), WorkerPool::kRunning);
    EXPECT_EQ(pool.WorkerCount(), c.workers);
    // Worker threads may start after Start returns, so their hook count is polled, while the pool
    // start hook has already run once.
    EXPECT_TRUE(Eventually([&] { return worker_starts == c.workers; }));
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(pool.Stop());
    EXPECT_EQ(pool.State(), WorkerPool::kStopped);
    EXPECT_EQ(pool.WorkerCount(), 0);
    // Checked straight after Stop, so the default stop waits until every worker has run its exit
    // hook.
    EXPECT_EQ(worker_exits, c.workers);
    EXPECT_EQ(stops, 1);
  }
}

TEST(WorkerPoolTest, StackReservationIsRoundedAndWorkersRunWithIt) {
  struct Case {
    std::optional<long long> requested;
    std::size_t reserved;
  };
  // Requests below 65536, negative ones included, become 65536, and larger ones round down to a
  // multiple of 4096: 70000 is 17 times 4096 plus 368, giving 69632. No request and zero both
  // leave the reservation at 0.
  for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1000, 65536}, Case{-5, 65536},
                        Case{65536, 65536}, Case{70000, 69632}, Case{1 << 20, 1 << 20}}) {
    SCOPED_TRACE(c.requested.value_or(-1));
    WorkerPool pool;
    ASSERT_TRUE(pool.Start({.threads = 1, .stack_size = c.requested}));
    EXPECT_EQ(pool.StackSize(), c.reserved);
    std::atomic<bool> ran{false};
    ASSERT_TRUE(pool.Submit([&] { ran = true; }));
    EXPECT_TRUE(pool.WaitItemDone());
    EXPECT_TRUE(ran);
  }
}

TEST(WorkerPoolTest, OperationsOutsideTheirStateAreRefused) {
  WorkerPool pool;
  // Stopping a pool that never started succeeds, while submitting to it or waiting on it fails.
  EXPECT_TRUE(pool.Stop());
  EXPECT_FALSE(pool.Submit([] {}));
  EXPECT_EQ(pool.QueuedCount(), 0);
  EXPECT_FALSE(pool.WaitItemDone(milliseconds(0)));
  EXPECT_FALSE(pool.SignalItemDone());

  ASSERT_TRUE(pool.Start({.threads = 2}));
  // A second Start while running is refused, and the two workers stay.
  EXPECT_FALSE(pool.Start({.threads = 4}));
  EXPECT_EQ(pool.WorkerCount(), 2);
  EXPECT_FALSE(pool.Submit(nullptr));
  ASSERT_TRUE(pool.Stop());

  EXPECT_FALSE(pool.Submit([] {}));
  EXPECT_EQ(pool.QueuedCount(), 0);
  EXPECT_FALSE(pool.SignalItemDone());

  ASSERT_TRUE(pool.Start({.threads = 1}));
  std::atomic<bool> ran{false};
  ASSERT_TRUE(pool.Submit([&] { ran = true; }));
  EXPECT_TRUE(pool.WaitItemDone());
  EXPECT_TRUE(ran);
}

TEST(WorkerPoolTest, StopModesWaitOrNotAndRunOrDropQueuedItems) {
  struct Case {
    WorkerPool::StopMode mode;
    bool waits;
    bool runs_queued;
  };
  for (const Case& c : {Case{WorkerPool::StopMode::kWaitDropQueued, true, false},
                        Case{WorkerPool::StopMode::kWaitRunQueued, true, true},
                        Case{WorkerPool::StopMode::kDropQueued, false, false},
                        Case{WorkerPool::StopMode::kRunQueued, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    WorkerPool pool;
    Gate gate;
    // Each queued item holds a copy, so a use count of 1 at the end shows every copy of those
    // items was destroyed, whether run or dropped.
    const auto token = std::make_shared<int>(0);
    std::atomic<int> queued_ran{0};
    ASSERT_TRUE(pool.Start({.threads = 1}));
    ASSERT_TRUE(pool.Submit(gate.Item()));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(pool.Submit([&queued_ran, token] { ++queued_ran; }));
    }
    // The single worker is held in the gate, so the three other items stay queued while Stop is
    // tried.
    ASSERT_TRUE(Eventually([&] { return pool.BusyCount() == 1 && pool.QueuedCount() == 3; }));

    auto stopped = std::async(std::launch::async, [&] { return pool.Stop(c.mode); });
    if (c.waits) {
      EXPECT_EQ(stopped.wait_for(milliseconds(50)), std::future_status::timeout);
    } else {
      ASSERT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
      // A stop that does not wait returns while the gated item still runs, leaving the pool
      // stopping, and a second Stop in that state fails.
      EXPECT_EQ(pool.State(), WorkerPool::kStopping);
      EXPECT_FALSE(pool.Stop());
    }
    gate.open.Set();
    EXPECT_TRUE(stopped.get());
    if (c.waits) {
      EXPECT_EQ(pool.State(), WorkerPool::kStopped);
    } else {
      // Without a wait, the stopped state arrives only once the released worker has ended.
      EXPECT_TRUE(Eventually([&] { return pool.State() == WorkerPool::kStopped; }));
    }
    EXPECT_EQ(pool.WorkerCount(), 0);
    EXPECT_EQ(pool.QueuedCount(), 0);
    EXPECT_EQ(gate.finished, 1);
    EXPECT_EQ(queued_ran, c.runs_queued ? 3 : 0);
    EXPECT_EQ(token.use_count(), 1) << "dropped items keep what they captured";
  }
}

TEST(WorkerPoolTest, FiftyWorkersRunEightyItemsAtMostFiftyAtOnce) {
  WorkerPool pool;
  Gate gate;
  ASSERT_TRUE(pool.Start({.threads = 50}));
  for (int i = 0; i < 80; ++i) {
    ASSERT_TRUE(pool.Submit(gate.Item()));
  }
  // 80 items on 50 workers leave 50 blocked in the gate and 30 queued.
  ASSERT_TRUE(Eventually([&] { return pool.BusyCount() == 50 && pool.QueuedCount() == 30; }));
  EXPECT_EQ(gate.running, 50);
  EXPECT_EQ(pool.IdleWorkers(), 0);
  EXPECT_FALSE(pool.IsIdle());
  gate.open.Set();
  ASSERT_TRUE(Eventually([&] { return pool.IsIdle(); }));
  EXPECT_EQ(gate.finished, 80);
  EXPECT_EQ(gate.most_running, 50);
  EXPECT_EQ(pool.IdleWorkers(), 50);
}

TEST(WorkerPoolTest, SubmitAllQueuesTheItemsInOrderAndRefusesEmptyOnes) {
  WorkerPool pool;
  std::vector<int> ran;  // written by the one worker only
  const auto items = [&] {
    std::vector<WorkerPool::Item> list;
    for (int i = 0; i < 5; ++i) {
      list.emplace_back([&ran, i] { ran.push_back(i); });
      if (i == 2) {
        list.emplace_back(nullptr);
      }
    }
    return list;
  };
  EXPECT_EQ(pool.SubmitAll(items()), 0);
  EXPECT_EQ(pool.QueuedCount(), 0);

  ASSERT_TRUE(pool.Start({.threads = 1}));
  Gate gate;
  ASSERT_TRUE(pool.Submit(gate.Item()));
  // Six entries with one null: the null one is skipped and the other five still queue, so the
  // count is 5.
  EXPECT_EQ(pool.SubmitAll(items()), 5);
  EXPECT_EQ(pool.SubmitAll({}), 0);
  // The gated item holds the only worker, so all five wait in the queue until the gate opens and
  // then run in the order they were given.
  ASSERT_TRUE(Eventually([&] { return pool.QueuedCount() == 5; }));
  gate.open.Set();
  ASSERT_TRUE(Eventually([&] { return pool.IsIdle(); }));
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkerPoolTest, SpareWorkersCountsWorkersLeftAfterTheQueue) {
  WorkerPool pool;
  Gate gate;
  int spare = -1;
  ASSERT_TRUE(pool.Start({.threads = 5}));
  // spare counts the workers left after busy and queued items: 5 minus 0 is 5, then 5 minus 2 busy
  // is 3.
  EXPECT_TRUE(pool.SpareWorkers(spare));
  EXPECT_EQ(spare, 5);

  ASSERT_TRUE(pool.Submit(gate.Item()));
  ASSERT_TRUE(pool.Submit(gate.Item()));
  ASSERT_TRUE(Eventually([&] { return pool.BusyCount() == 2; }));
  EXPECT_TRUE(pool.SpareWorkers(spare));
  EXPECT_EQ(spare, 3);

  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(pool.Submit(gate.Item()));
  }
  ASSERT_TRUE(Eventually([&] { return pool.BusyCount() == 5 && pool.QueuedCount() == 4; }));
  spare = -1;
  // 5 busy and 4 queued give 5 minus 9, below zero, so the call returns false and spare is set to
  // 0.
  EXPECT_FALSE(pool.SpareWorkers(spare));
  EXPECT_EQ(spare, 0);
  // Opened so the pool's destructor, which waits for a running item, can finish.
  gate.open.Set();
}

TEST(WorkerPoolTest, WaitItemDoneCountsAnItemThatFinishedBeforeTheWait) {
  WorkerPool pool;
  Gate gate;
  ASSERT_TRUE(pool.Start({.threads = 1}));
  ASSERT_TRUE(pool.Submit([] {}));
  ASSERT_TRUE(pool.Submit(gate.Item()));
  ASSERT_TRUE(Eventually([&] { return gate.running == 1; }));  // so the first one is done
  // The empty item finished before this wait began and is still reported, so a finished item is
  // kept until a wait takes it.
  EXPECT_TRUE(pool.WaitItemDone(milliseconds(0)));
  // The earlier wait took that report and the gated item is still running, so nothing is reported.
  EXPECT_FALSE(pool.WaitItemDone(milliseconds(20)));
  EXPECT_TRUE(pool.SignalItemDone());
  EXPECT_TRUE(pool.WaitItemDone(milliseconds(0)));
  gate.open.Set();
  EXPECT_TRUE(pool.WaitItemDone());

  WorkerPool without_signal;
  ASSERT_TRUE(without_signal.Start({.threads = 1, .with_item_done_event = false}));
  ASSERT_TRUE(without_signal.Submit([] {}));
  EXPECT_FALSE(without_signal.WaitItemDone(milliseconds(20)));
  EXPECT_FALSE(without_signal.SignalItemDone());
}

TEST(WorkerPoolTest, PumpingWaitsDispatchMessagesUntilTheItemFinishes) {
  WorkerPool pool;
  std::atomic<int> dispatches{0};
  // The first function always returns true, so a pumping wait keeps calling the dispatch function
  // until the wait ends.
  pool.SetMessagePump({[] { return true; }, [&] { ++dispatches; }});
  Gate gate;
  ASSERT_TRUE(pool.Start({.threads = 1}));
  const int after_start = dispatches;
  EXPECT_GT(after_start, 0) << "the start waits for its worker while pumping";

  EXPECT_FALSE(pool.WaitItemDone(milliseconds(10)));
  EXPECT_GT(dispatches, after_start);

  ASSERT_TRUE(pool.Submit(gate.Item()));
  auto waiter = std::async(std::launch::async, [&] { return pool.WaitItemDone(); });
  ASSERT_TRUE(Eventually([&] { return dispatches > after_start + 3; }));
  gate.open.Set();
  EXPECT_TRUE(waiter.get());

  const int before_unpumped = dispatches;
  ASSERT_TRUE(pool.Submit([] {}));
  // With false as the second argument the wait does not pump, so no dispatch is counted.
  EXPECT_TRUE(pool.WaitItemDone(std::nullopt, false));
  EXPECT_EQ(dispatches, before_unpumped);
}

TEST(WorkerPoolTest, StopWakesAWaiterWithoutReportingAFinishedItem) {
  for (const bool pumping : {false, true}) {
    SCOPED_TRACE(pumping);
    WorkerPool pool;
    ASSERT_TRUE(pool.Start({.threads = 1}));
    auto waiter =
        std::async(std::launch::async, [&] { return pool.WaitItemDone(std::nullopt, pumping); });
    ASSERT_EQ(waiter.wait_for(milliseconds(50)), std::future_status::timeout);
    ASSERT_TRUE(pool.Stop(WorkerPool::StopMode::kWaitDropQueued, false));
    EXPECT_FALSE(waiter.get());
  }
}

TEST(WorkerPoolTest, HooksAreKeptUntilReplacedAndTheWrapperRunsEachItem) {
  WorkerPool pool;
  std::atomic<int> worker_starts{0}, wrapped{0}, ran{0};
  pool.SetWorkerHooks([&] { ++worker_starts; }, std::nullopt);
  // nullopt keeps the start hook set on the line before; the wrapper receives each item and has to
  // call it itself.
  pool.SetWorkerHooks(std::nullopt, std::nullopt, [&](const WorkerPool::Item& item) {
    ++wrapped;
    item();
  });
  ASSERT_TRUE(pool.Start({.threads = 2}));
  EXPECT_TRUE(Eventually([&] { return worker_starts == 2; }));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pool.Submit([&] { ++ran; }));
  }
  ASSERT_TRUE(Eventually([&] { return ran == 3 && pool.IsIdle(); }));
  EXPECT_EQ(wrapped, 3);

  // An empty wrapper, unlike nullopt, removes the wrapper, so the fourth item runs without it.
  pool.SetWorkerHooks(std::nullopt, std::nullopt, WorkerPool::ItemWrapper{});
  ASSERT_TRUE(pool.Submit([&] { ++ran; }));
  ASSERT_TRUE(Eventually([&] { return ran == 4 && pool.IsIdle(); }));
  EXPECT_EQ(wrapped, 3);
}

TEST(WorkerPoolTest, DestroyingARunningPoolWaitsForTheRunningItem) {
  Gate gate;
  const auto token = std::make_shared<int>(0);
  auto pool = std::make_unique<WorkerPool>();
  ASSERT_TRUE(pool->Start({.threads = 1}));
  ASSERT_TRUE(pool->Submit(gate.Item()));
  ASSERT_TRUE(pool->Submit([token] {}));
  ASSERT_TRUE(Eventually([&] { return pool->BusyCount() == 1; }));
  // The queued item is still waiting when reset begins on another thread, and reset blocks until
  // the gate opens.
  auto destroyed = std::async(std::launch::async, [&] { pool.reset(); });
  EXPECT_EQ(destroyed.wait_for(milliseconds(50)), std::future_status::timeout);
  gate.open.Set();
  destroyed.get();
  EXPECT_EQ(gate.finished, 1);
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace tarnwick
