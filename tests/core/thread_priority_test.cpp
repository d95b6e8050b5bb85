#include "base/thread_priority.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <thread>

namespace tarnwick {
namespace {

// The scheduling priority of the calling thread as the system tells it, higher for a
// thread that gets the processors first.
int CallingThreadPriority() {
#ifdef _WIN32
  return GetThreadPriority(GetCurrentThread());
#else
  return -getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#endif
}

TEST(ThreadPriorityTest, ALoweredThreadRunsBelowTheThreadThatStartedIt) {
  const int starter_before = CallingThreadPriority();
  int before = 0;
  int after = 0;
  std::thread([&] {
    before = CallingThreadPriority();
    LowerCallingThreadPriority();
    after = CallingThreadPriority();
  }).join();
  EXPECT_LT(after, before);
  EXPECT_EQ(CallingThreadPriority(), starter_before) << "only the calling thread is lowered";
}

}  // namespace
}  // namespace tarnwick
