// A fixed set of worker threads that run small work items in the order they were
// submitted, so that the window thread never blocks on the network. Any thread may call
// any operation; a work item must not stop the pool in a waiting mode (it would wait for
// itself).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/event_object.h"
#include "base/message_pump.h"
#include "base/thread_start.h"
#include "monitor/work_queue.h"

namespace tarnwick {

struct PoolStartOptions {
  std::optional<int> threads{};  // omitted: 5; below 1: 1
  bool with_item_done_event = true;
  // Stack reservation of each worker in bytes. Omitted or 0: the system's default; below
  // 65536: 65536; otherwise rounded down to a multiple of 4096.
  std::optional<long long> stack_size{};
  // Whether the start's waits dispatch window messages; omitted: when the message pump
  // serves the calling thread.
  std::optional<bool> pump_messages{};
};

class WorkerPool {
 public:
  using Item = WorkQueue::Item;
  using Hook = std::function<void()>;
  // Runs an item in place of the pool: it receives the item and calls it.
  using ItemWrapper = std::function<void(const Item&)>;

  enum PoolState : int { kStopped = 0, kRunning = 1, kStarting = 2, kStopping = 3 };

  enum class StopMode {
    kWaitDropQueued = 0,  // waits until every worker has left; queued items are dropped
    kWaitRunQueued = 1,   // waits; the items queued before the stop run first
    kDropQueued = 2,      // returns at once; queued items are dropped
    kRunQueued = 3,       // returns at once; queued items run first
  };

  static constexpr int kDefaultThreads = 5;
  static constexpr std::size_t kMinimumStackSize = 65536;
  static constexpr std::size_t kStackSizeGranule = 4096;

  WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  // Stops the pool, dropping queued items, and waits until every worker has ended.
  ~WorkerPool();

  // Starts the workers one at a time, each inside its loop before the next is made. False
  // when the pool was not stopped or no worker could be started.
  bool Start(const PoolStartOptions& options = {});
  // Stops a running pool as the mode says and returns true; true at once when the pool is
  // stopped, false while it starts or stops. Waits that pump keep dispatching messages.
  bool Stop(StopMode mode = StopMode::kWaitDropQueued,
            std::optional<bool> pump_messages = std::nullopt);
  // Queues one item. False when the pool is not running or the item is empty; a refused
  // item is destroyed without being run.
  bool Submit(Item item);
  // Queues the items in their order as Submit would, waking the workers once rather than
  // once per item; how many were queued (empty items are refused, all when the pool is
  // not running).
  int SubmitAll(std::vector<Item> items);
  // Waits until an item finishes (no limit when omitted). True when one finished in time
  // while the pool kept running. An item that finished while nobody waited counts for the
  // next wait.
  bool WaitItemDone(std::optional<std::chrono::milliseconds> limit = std::nullopt,
                    std::optional<bool> pump_messages = std::nullopt);
  // Wakes one waiter of WaitItemDone by hand; false when the pool does not run or was
  // started without the item-done signal.
  bool SignalItemDone();

  PoolState State() const { return static_cast<PoolState>(state_.load()); }
  int WorkerCount() const { return workers_.load(); }
  int BusyCount() const { return busy_.load(); }
  int QueuedCount() const { return queued_.load(); }
  int IdleWorkers() const { return workers_.load() - busy_.load(); }
  // Workers that would still be free after the queued items were taken; false and 0 when
  // there are none.
  bool SpareWorkers(int& spare) const;
  bool IsIdle() const { return queued_.load() == 0 && busy_.load() == 0; }
  // Stack reservation of the workers of the last start, 0 for the system's default.
  std::size_t StackSize() const { return stack_size_.load(); }

  // Each given routine replaces the stored one; an omitted one leaves it unchanged.
  void SetWorkerHooks(std::optional<Hook> on_worker_start, std::optional<Hook> on_worker_exit,
                      std::optional<ItemWrapper> item_wrapper = std::nullopt);
  void SetPoolHooks(std::optional<Hook> on_started, std::optional<Hook> on_stopped);
  void SetMessagePump(MessagePump pump);

 private:
  struct Hooks {
    Hook on_started;
    Hook on_stopped;
    Hook on_worker_start;
    Hook on_worker_exit;
    ItemWrapper item_wrapper;
    MessagePump pump;
  };

  std::shared_ptr<const Hooks> CurrentHooks() const;
  void UpdateHooks(const std::function<void(Hooks&)>& change);
  bool ShouldPump(std::optional<bool> pump_messages) const;
  // Waits for the event, dispatching window messages every few milliseconds when pumping.
  // Gives up when the limit has passed or keep_waiting says so.
  bool WaitOn(EventObject& event, std::optional<std::chrono::milliseconds> limit, bool pumping,
              const std::function<bool()>& keep_waiting);
  void RunWorker();
  void LastWorkerOut();
  void JoinThreads();

  std::atomic<int> state_{kStopped};
  std::atomic<bool> accepting_{false};
  std::atomic<int> workers_{0};
  std::atomic<int> busy_{0};
  std::atomic<int> queued_{0};
  std::atomic<bool> item_done_enabled_{false};
  std::atomic<bool> stopper_waiting_{false};
  std::atomic<std::size_t> stack_size_{0};
  std::mutex stop_mutex_;
  WorkQueue queue_;
  EventObject handshake_;
  EventObject item_done_;
  // Touched only by whoever holds the starting or a waiting stopping state, and on
  // destruction.
  std::vector<JoinableThread> threads_;
  mutable std::mutex hooks_mutex_;
  std::shared_ptr<const Hooks> hooks_;
};

}  // namespace tarnwick
