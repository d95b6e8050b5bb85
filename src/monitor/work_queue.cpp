/*
 * Keeps the entries in one deque guarded by a mutex. Every post appends under the lock, then
 * notifies the condition variable after releasing it. Take blocks until any entry is present,
 * whether a work item or a quit marker.
 */
#include "monitor/work_queue.h"

#include <utility>

namespace tarnwick {

void WorkQueue::PostItem(Item item) {
  {
    std::lock_guard lock(mutex_);
    entries_.emplace_back(std::move(item));
  }
  posted_.notify_one();
}

void WorkQueue::PostItems(std::vector<Item> items) {
  if (items.empty()) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    for (Item& item : items) {
      entries_.emplace_back(std::move(item));
    }
  }
  posted_.notify_all();
}

void WorkQueue::PostQuitMarkers(int count) {
  if (count <= 0) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    entries_.insert(entries_.end(), static_cast<std::size_t>(count), std::nullopt);
  }
  posted_.notify_all();
}

WorkQueue::Entry WorkQueue::Take() {
  std::unique_lock lock(mutex_);
  posted_.wait(lock, [this] { return !entries_.empty(); });
  Entry entry = std::move(entries_.front());
  entries_.pop_front();
  return entry;
}

void WorkQueue::Clear() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex_);
    // The dropped entries are destroyed when this local goes out of scope, which is after the lock
    // is released, so no item's destructor runs under the queue's mutex.
    dropped.swap(entries_);
  }
}

}  // namespace tarnwick
