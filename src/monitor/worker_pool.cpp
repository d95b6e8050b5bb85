/*
 * Runs a pool whose lifecycle is a compare-and-swap on state_ among stopped, starting, running and
 * stopping, so only one Start or Stop proceeds at a time. Start makes threads one by one and waits
 * for each to signal handshake_ from RunWorker. Workers take entries from queue_ until a quit
 * marker or a dropping stop ends them. Stop posts one marker per worker under stop_mutex_; the
 * last worker out then either wakes a waiting stopper through handshake_ or finishes the stop
 * itself. Hooks live in a shared snapshot that is replaced whole, so a reader never sees a
 * half-changed set.
 */
#include "monitor/worker_pool.h"

#include <algorithm>
#include <utility>

namespace tarnwick {
namespace {

// How long a pumping wait sleeps on its event between two rounds of message dispatch.
constexpr std::chrono::milliseconds kPumpSlice{16};
// Consecutive failures to make a thread after which Start makes no more.
constexpr int kMaxFailuresInARow = 5;

// Example: a request of 100000 is above the minimum and loses 100000 % 4096 = 1696, giving 98304.
// A negative request is also below the minimum and gives 65536.
std::size_t StackReservation(std::optional<long long> requested) {
  if (!requested || *requested == 0) {
    return 0;
  }
  if (*requested < static_cast<long long>(WorkerPool::kMinimumStackSize)) {
    return WorkerPool::kMinimumStackSize;
  }
  const auto size = static_cast<std::size_t>(*requested);
  return size - size % WorkerPool::kStackSizeGranule;
}

// Waits and DropsQueued split the four stop modes two ways: whether Stop blocks until the workers
// leave, and whether entries still queued are skipped.
bool Waits(WorkerPool::StopMode mode) {
  return mode == WorkerPool::StopMode::kWaitDropQueued ||
         mode == WorkerPool::StopMode::kWaitRunQueued;
}

bool DropsQueued(WorkerPool::StopMode mode) {
  return mode == WorkerPool::StopMode::kWaitDropQueued || mode == WorkerPool::StopMode::kDropQueued;
}

void Call(const std::function<void()>& hook) {
  if (hook) {
    hook();
  }
}

}  // namespace

// Starts with an empty hooks snapshot, so CurrentHooks never hands out a null pointer.
WorkerPool::WorkerPool() : hooks_(std::make_shared<const Hooks>()) {}

// When the pool is already stopped, Stop does nothing, so this join collects the threads left
// behind by an earlier stop that did not wait.
WorkerPool::~WorkerPool() {
  Stop(StopMode::kWaitDropQueued);
  JoinThreads();
}

bool WorkerPool::Start(const PoolStartOptions& options) {
  int expected = kStopped;
  // Only a stopped pool may start. Claiming the starting state makes a concurrent Start or Stop
  // return false while this one runs.
  if (!state_.compare_exchange_strong(expected, kStarting)) {
    return false;
  }
  JoinThreads();  // workers that left after a stop that did not wait
  // Example: 0 or -3 threads both give 1.
  const int threads = std::max(options.threads.value_or(kDefaultThreads), 1);
  stack_size_ = StackReservation(options.stack_size);
  const bool pumping = ShouldPump(options.pump_messages);

  // Shared state is reset before any worker exists. accepting_ must already be true when the first
  // worker takes an entry, or that worker would leave at once.
  queue_.Clear();
  handshake_.Reset();
  item_done_.Reset();
  item_done_enabled_ = false;
  stopper_waiting_ = false;
  workers_ = 0;
  busy_ = 0;
  queued_ = 0;
  accepting_ = true;

  threads_.reserve(static_cast<std::size_t>(threads));
  int failures_in_a_row = 0;
  // A failed attempt still uses one of the requested slots. With 8 requested, 3 failures followed
  // by successes give 5 workers. Five failures in a row end the loop early.
  for (int i = 0; i < threads && failures_in_a_row < kMaxFailuresInARow; ++i) {
    JoinableThread thread;
    if (!thread.Start([this] { RunWorker(); }, stack_size_)) {
      ++failures_in_a_row;
      continue;
    }
    failures_in_a_row = 0;
    threads_.push_back(std::move(thread));
    // Waits until the new worker has raised workers_ and set handshake_, so each worker is inside
    // its loop before the next is made. The keep_waiting that always says true means a pumping
    // wait never gives up.
    WaitOn(handshake_, std::nullopt, pumping, [] { return true; });
  }
  // No thread could be made, so the pool goes back to stopped and refuses items.
  if (workers_ == 0) {
    accepting_ = false;
    state_ = kStopped;
    return false;
  }
  item_done_enabled_ = options.with_item_done_event;
  Call(CurrentHooks()->on_started);
  // Submit checks for the running state, so no item can be queued before on_started has run.
  state_ = kRunning;
  return true;
}

bool WorkerPool::Stop(StopMode mode, std::optional<bool> pump_messages) {
  int expected = kRunning;
  // The failed exchange leaves the current state in expected: stopped answers true, while starting
  // or stopping answers false.
  if (!state_.compare_exchange_strong(expected, kStopping)) {
    return expected == kStopped;
  }
  const bool waiting = Waits(mode);
  {
    // The last worker out waits for this, so that it never finishes the stop (and lets a
    // new start begin) while markers are still being posted.
    std::lock_guard lock(stop_mutex_);
    // Resetting handshake_ before the markers go out means only the last worker's Set can wake
    // this stopper, not one left over from the start.
    if (waiting) {
      handshake_.Reset();
      stopper_waiting_ = true;
    }
    if (item_done_enabled_) {
      item_done_.Set();  // wakes a waiter, which then sees the pool stopping
    }
    // With accepting_ false, a worker leaves on the next entry it takes, whether item or marker.
    // Otherwise the markers queue behind the items, which run first.
    if (DropsQueued(mode)) {
      accepting_ = false;
    }
    // One marker per current worker. Markers that a worker no longer needs, because it left on an
    // item in a dropping stop, are cleared by the last worker out.
    queue_.PostQuitMarkers(workers_);
  }
  // A stop that does not wait returns while state_ is still stopping. Its threads are joined by
  // the next Start or by the destructor.
  if (!waiting) {
    return true;  // the last worker out finishes the stop
  }
  // LastWorkerOut sees stopper_waiting_, sets handshake_, and leaves the on_stopped call and the
  // state change to this thread.
  WaitOn(handshake_, std::nullopt, ShouldPump(pump_messages), [] { return true; });
  stopper_waiting_ = false;
  JoinThreads();
  Call(CurrentHooks()->on_stopped);
  state_ = kStopped;
  return true;
}

bool WorkerPool::Submit(Item item) {
  // queued_ rises before the post so that a worker's decrement after taking the item never drives
  // it below zero.
  if (state_ != kRunning || !item) {
    return false;
  }
  ++queued_;
  queue_.PostItem(std::move(item));
  return true;
}

int WorkerPool::SubmitAll(std::vector<Item> items) {
  if (state_ != kRunning) {
    return 0;
  }
  // Empty items are removed first, so the returned count and queued_ match exactly what is posted.
  std::erase_if(items, [](const Item& item) { return !item; });
  const int count = static_cast<int>(items.size());
  queued_ += count;
  queue_.PostItems(std::move(items));
  return count;
}

bool WorkerPool::WaitItemDone(std::optional<std::chrono::milliseconds> limit,
                              std::optional<bool> pump_messages) {
  if (!item_done_enabled_ || state_ != kRunning) {
    return false;
  }
  // keep_waiting ends a pumping wait early once the pool leaves running. The state is checked
  // again after a signal because Stop sets item_done_ only to wake this waiter.
  const bool signalled =
      WaitOn(item_done_, limit, ShouldPump(pump_messages), [this] { return state_ == kRunning; });
  return signalled && state_ == kRunning;
}

bool WorkerPool::SignalItemDone() {
  if (!item_done_enabled_ || state_ != kRunning) {
    return false;
  }
  item_done_.Set();
  return true;
}

bool WorkerPool::SpareWorkers(int& spare) const {
  // Example: 5 workers, 2 busy and 4 queued give -1, which is reported as 0 and false.
  spare = workers_.load() - busy_.load() - queued_.load();
  if (spare <= 0) {
    spare = 0;
    return false;
  }
  return true;
}

void WorkerPool::SetWorkerHooks(std::optional<Hook> on_worker_start,
                                std::optional<Hook> on_worker_exit,
                                std::optional<ItemWrapper> item_wrapper) {
  UpdateHooks([&](Hooks& hooks) {
    if (on_worker_start) {
      hooks.on_worker_start = std::move(*on_worker_start);
    }
    if (on_worker_exit) {
      hooks.on_worker_exit = std::move(*on_worker_exit);
    }
    if (item_wrapper) {
      hooks.item_wrapper = std::move(*item_wrapper);
    }
  });
}

void WorkerPool::SetPoolHooks(std::optional<Hook> on_started, std::optional<Hook> on_stopped) {
  UpdateHooks([&](Hooks& hooks) {
    if (on_started) {
      hooks.on_started = std::move(*on_started);
    }
    if (on_stopped) {
      hooks.on_stopped = std::move(*on_stopped);
    }
  });
}

void WorkerPool::SetMessagePump(MessagePump pump) {
  UpdateHooks([&](Hooks& hooks) { hooks.pump = std::move(pump); });
}

// The lock covers only the pointer copy. The caller then reads a snapshot that later updates never
// change.
std::shared_ptr<const WorkerPool::Hooks> WorkerPool::CurrentHooks() const {
  std::lock_guard lock(hooks_mutex_);
  return hooks_;
}

void WorkerPool::UpdateHooks(const std::function<void(Hooks&)>& change) {
  std::lock_guard lock(hooks_mutex_);
  // Copy-on-write: the current set is copied, changed and swapped in whole under the lock, so
  // routines already running keep the snapshot they took.
  auto updated = std::make_shared<Hooks>(*hooks_);
  change(*updated);
  hooks_ = std::move(updated);
}

bool WorkerPool::ShouldPump(std::optional<bool> pump_messages) const {
  if (pump_messages) {
    return *pump_messages;
  }
  const auto hooks = CurrentHooks();
  // Without an explicit choice, pumping happens only when a pump routine is set and reports that
  // it serves the calling thread.
  return hooks->pump.serves_calling_thread && hooks->pump.serves_calling_thread();
}

bool WorkerPool::WaitOn(EventObject& event, std::optional<std::chrono::milliseconds> limit,
                        bool pumping, const std::function<bool()>& keep_waiting) {
  if (!pumping) {
    return event.Wait(limit);
  }
  const auto hooks = CurrentHooks();
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (hooks->pump.dispatch_pending) {
      hooks->pump.dispatch_pending();
    }
    // Each round dispatches pending messages, then sleeps at most 16 ms. With a limit, the slice
    // shrinks to what remains: a 50 ms limit after 40 ms elapsed gives 10 ms, and the slice is 0
    // once the limit has passed.
    auto slice = kPumpSlice;
    if (limit) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start);
      slice = std::clamp(*limit - elapsed, std::chrono::milliseconds{0}, kPumpSlice);
    }
    if (event.Wait(slice)) {
      return true;
    }
    // After a slice times out, the wait fails once the whole limit is used up or keep_waiting
    // turns false.
    if ((limit && std::chrono::steady_clock::now() - start >= *limit) || !keep_waiting()) {
      return false;
    }
  }
}

void WorkerPool::RunWorker() {
  // workers_ rises before handshake_ is set, so Start's check of workers_ includes this worker.
  ++workers_;
  handshake_.Set();
  Call(CurrentHooks()->on_worker_start);
  for (;;) {
    WorkQueue::Entry entry = queue_.Take();
    // accepting_ is read after each take, so a dropping stop skips every item taken after it,
    // while an item already running finishes.
    if (!entry || !accepting_) {
      break;  // a quit marker, or a stop that drops queued items: the item is not run
    }
    // busy_ rises before queued_ falls, so IsIdle never reads both as zero while an item is
    // between the queue and its run.
    ++busy_;
    --queued_;
    const auto hooks = CurrentHooks();
    if (hooks->item_wrapper) {
      hooks->item_wrapper(*entry);
    } else {
      (*entry)();
    }
    // The item is destroyed before busy_ falls and before item_done_ is set, so whatever it holds
    // is released before it counts as done.
    entry.reset();
    --busy_;
    if (item_done_enabled_) {
      item_done_.Set();
    }
  }
  Call(CurrentHooks()->on_worker_exit);
  // Only the worker that brings workers_ to zero finishes the stop.
  if (--workers_ > 0) {
    return;
  }
  LastWorkerOut();
}

void WorkerPool::LastWorkerOut() {
  {
    // Stop holds this lock while posting markers, so taking it here waits until posting is over,
    // and stopper_waiting_ is read consistently.
    std::lock_guard lock(stop_mutex_);
    queue_.Clear();  // items a discarding stop dropped, and markers no worker needed
    accepting_ = false;
    busy_ = 0;
    queued_ = 0;
    item_done_enabled_ = false;
    // A waiting stopper finishes the stop itself. Otherwise this worker runs on_stopped and marks
    // the pool stopped, which lets a new Start begin; that Start joins this worker's thread.
    if (stopper_waiting_) {
      handshake_.Set();
      return;
    }
  }
  Call(CurrentHooks()->on_stopped);
  state_ = kStopped;
}

void WorkerPool::JoinThreads() {
  for (auto& thread : threads_) {
    thread.Join();
  }
  threads_.clear();
}

}  // namespace tarnwick
