/*
 * Checks ProbeInbox, where probe workers Add results for the window thread. Add returns true only
 * when the thread must be woken: the first time, after TakeOrRest has rested by finding nothing,
 * or after WakeUpLost. Take empties the inbox without resting.
 */
#include "monitor/probe_inbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarnwick {
namespace {

// Every row carries fill generation 7; only the row index changes.
ProbeDelivery Row(int row) {
  return {7, ProbeCells{row, "1ms", "在线", 1}};
}

TEST(ProbeInboxTest, OnlyAResultLeftWhileTheWindowThreadRestsWakesIt) {
  ProbeInbox inbox;
  EXPECT_TRUE(inbox.Add(Row(0)));
  // The thread is already woken, so a second Add does not wake it again.
  EXPECT_FALSE(inbox.Add(Row(1)));
  const std::vector<ProbeDelivery> taken = inbox.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].cells.row, 0);
  EXPECT_EQ(taken[1].cells, Row(1).cells);
  EXPECT_EQ(taken[1].fill_generation, 7u);

  EXPECT_FALSE(inbox.Add(Row(2)));  // still awake after a take
  EXPECT_EQ(inbox.TakeOrRest().size(), 1u);
  // TakeOrRest finding nothing rests the thread, so the next Add wakes it.
  EXPECT_TRUE(inbox.TakeOrRest().empty());
  EXPECT_TRUE(inbox.Add(Row(3)));  // rested

  // WakeUpLost lets the next Add wake again though the thread has not rested.
  inbox.WakeUpLost();
  EXPECT_TRUE(inbox.Add(Row(4)));
  EXPECT_EQ(inbox.Take().size(), 2u);
}

// Workers add while the window thread, once woken, takes until it finds nothing: every
// result arrives once, none is left behind without a wake-up.
TEST(ProbeInboxTest, ResultsAddedFromManyThreadsAreEachTakenOnce) {
  constexpr int kThreads = 4;
  constexpr int kRowsEach = 2000;
  ProbeInbox inbox;
  std::atomic<int> wake_ups{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kRowsEach; ++i) {
        if (inbox.Add(Row(t * kRowsEach + i))) {
          ++wake_ups;
        }
      }
    });
  }
  std::vector<int> seen(kThreads * kRowsEach, 0);
  int taken = 0;
  int wake_ups_served = 0;
  // Serves one wake-up at a time and drains with Take and then TakeOrRest until empty. A result
  // left behind without a wake-up would keep this loop waiting.
  while (taken < kThreads * kRowsEach) {
    if (wake_ups.load() == wake_ups_served) {
      std::this_thread::yield();
      continue;
    }
    ++wake_ups_served;
    std::vector<ProbeDelivery> batch = inbox.Take();
    do {
      for (const ProbeDelivery& delivery : batch) {
        ++seen[static_cast<std::size_t>(delivery.cells.row)];
        ++taken;
      }
      batch = inbox.TakeOrRest();
    } while (!batch.empty());
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  // After the workers join, nothing is left behind.
  EXPECT_TRUE(inbox.Take().empty());
  for (const int count : seen) {
    // Each row must be seen exactly once, neither lost nor taken twice.
    ASSERT_EQ(count, 1);
  }
}

}  // namespace
}  // namespace tarnwick
