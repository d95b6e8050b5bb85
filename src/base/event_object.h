// An event that threads wait on: set, it releases one waiter (auto-reset, which then
// clears it) or every waiter until it is reset (manual reset).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace tarnwick {

class EventObject {
 public:
  explicit EventObject(bool manual_reset = false, bool initially_set = false);
  EventObject(const EventObject&) = delete;
  EventObject& operator=(const EventObject&) = delete;

  void Set();
  void Reset();
  // Waits until the event is set or the limit has passed (no limit when omitted);
  // returns whether it was set. An auto-reset event is cleared by the wait it releases.
  bool Wait(std::optional<std::chrono::milliseconds> limit = std::nullopt);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const bool manual_reset_;
  bool set_;
};

}  // namespace tarnwick
