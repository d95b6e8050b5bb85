#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "base/thread_priority.h"

namespace tarnwick {
namespace {

// The niceness added to the thread's.
constexpr int kLowerBy = 10;

}  // namespace

// On Linux each thread has a niceness of its own, named by its thread id.
void LowerCallingThreadPriority() {
  const auto thread = static_cast<id_t>(gettid());
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) {
    setpriority(PRIO_PROCESS, thread, now + kLowerBy);
  }
}

}  // namespace tarnwick
