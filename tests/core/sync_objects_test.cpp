/*
 * Tests EventObject in its auto-reset and manual-reset forms, and that CriticalSectionLock keeps
 * other threads out while letting its owner re-enter. Waiters and contenders run on std::async
 * threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "base/event_object.h"
#include "monitor/critical_section_lock.h"

namespace tarnwick {
namespace {

using std::chrono::milliseconds;

TEST(EventObjectTest, AutoResetEventReleasesOneWaitPerSet) {
  EventObject event;
  EXPECT_FALSE(event.Wait(milliseconds(0)));
  // Two Sets before any wait release only one wait, because an auto-reset event does not count its
  // Sets.
  event.Set();
  event.Set();
  EXPECT_TRUE(event.Wait(milliseconds(0)));
  EXPECT_FALSE(event.Wait(milliseconds(10)));
  // The second constructor argument starts the event set, so the first Wait returns at once.
  EventObject initially_set(false, true);
  EXPECT_TRUE(initially_set.Wait());
}

TEST(EventObjectTest, ManualResetEventStaysSetUntilReset) {
  // true makes the event manual-reset: one Set releases both waiters and the event stays set until
  // Reset.
  EventObject event(true);
  auto first = std::async(std::launch::async, [&] { return event.Wait(); });
  auto second = std::async(std::launch::async, [&] { return event.Wait(); });
  event.Set();
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  EXPECT_TRUE(event.Wait(milliseconds(0)));
  event.Reset();
  EXPECT_FALSE(event.Wait(milliseconds(10)));
}

TEST(EventObjectTest, SetWakesAWaiterOnAnotherThread) {
  EventObject event;
  auto waiter = std::async(std::launch::async, [&] { return event.Wait(); });
  event.Set();
  EXPECT_TRUE(waiter.get());
  // The woken waiter consumed the signal, so a later zero-length wait fails.
  EXPECT_FALSE(event.Wait(milliseconds(0)));
}

TEST(CriticalSectionLockTest, ExcludesOtherThreadsAndLetsTheOwnerReenter) {
  CriticalSectionLock lock;
  const auto other_thread_enters = [&] {
    return std::async(std::launch::async,
                      [&] {
                        // The other thread leaves again whenever it got in, so the lock is never
                        // left held by a thread that has ended.
                        const bool entered = lock.TryEnter();
                        if (entered) {
                          lock.Leave();
                        }
                        return entered;
                      })
        .get();
  };
  lock.Enter();
  // The owner's second entry succeeds, and it needs a second Leave before another thread can
  // enter.
  EXPECT_TRUE(lock.TryEnter());
  EXPECT_FALSE(other_thread_enters());
  lock.Leave();
  EXPECT_FALSE(other_thread_enters());
  lock.Leave();
  EXPECT_TRUE(other_thread_enters());
}

}  // namespace
}  // namespace tarnwick
