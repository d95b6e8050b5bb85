#include "base/event_object.h"

namespace tarnwick {

EventObject::EventObject(bool manual_reset, bool initially_set)
    : manual_reset_(manual_reset), set_(initially_set) {}

void EventObject::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  if (manual_reset_) {
    changed_.notify_all();
  } else {
    changed_.notify_one();
  }
}

void EventObject::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool EventObject::Wait(std::optional<std::chrono::milliseconds> limit) {
  std::unique_lock lock(mutex_);
  const auto is_set = [this] { return set_; };
  if (limit) {
    if (!changed_.wait_for(lock, *limit, is_set)) {
      return false;
    }
  } else {
    changed_.wait(lock, is_set);
  }
  if (!manual_reset_) {
    set_ = false;
  }
  return true;
}

}  // namespace tarnwick
