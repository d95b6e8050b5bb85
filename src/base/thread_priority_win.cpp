/*
 * Drops the calling thread to the lowest level of its priority class.
 */
#include <windows.h>

#include "base/thread_priority.h"

namespace tarnwick {

void LowerCallingThreadPriority() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}

}  // namespace tarnwick
