// The first-in, first-out queue between the pool's submitters and its workers. An entry
// is a work item or a quit marker that tells the worker taking it to leave.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace tarnwick {

class WorkQueue {
 public:
  using Item = std::function<void()>;
  // A work item, or nullopt for a quit marker.
  using Entry = std::optional<Item>;

  void PostItem(Item item);
  // Appends the items in their order with one wake-up of every waiting worker.
  void PostItems(std::vector<Item> items);
  void PostQuitMarkers(int count);
  // Takes the oldest entry, waiting as long as the queue is empty.
  Entry Take();
  // Drops every entry; the items are destroyed without being run.
  void Clear();

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Entry> entries_;
};

}  // namespace tarnwick
