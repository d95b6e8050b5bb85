// A lock for mutual exclusion between threads of the process. The owning thread may
// enter it again; it must leave as often as it entered.
#pragma once

#include <mutex>

namespace tarnwick {

class CriticalSectionLock {
 public:
  CriticalSectionLock() = default;
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  // Enters only when no other thread holds the lock; returns whether it entered.
  bool TryEnter() { return mutex_.try_lock(); }

  // The standard lockable names, so that std::lock_guard and std::unique_lock hold it.
  void lock() { Enter(); }
  void unlock() { Leave(); }
  bool try_lock() { return TryEnter(); }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace tarnwick
