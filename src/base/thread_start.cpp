/*
 * Moves thread ownership between objects; the moved-from object holds no handle and is not
 * joinable.
 */
#include "base/thread_start.h"

#include <utility>

namespace tarnwick {

JoinableThread::JoinableThread(JoinableThread&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)), joinable_(std::exchange(other.joinable_, false)) {}

JoinableThread& JoinableThread::operator=(JoinableThread&& other) noexcept {
  if (this != &other) {
    // A thread this object already runs is joined before it takes the other's handle.
    Join();
    handle_ = std::exchange(other.handle_, 0);
    joinable_ = std::exchange(other.joinable_, false);
  }
  return *this;
}

}  // namespace tarnwick
