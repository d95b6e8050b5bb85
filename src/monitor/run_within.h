// Waiting a bounded time for work that can block for long inside the system (a name lookup
// whose DNS server does not answer), without the caller or the process having to wait for
// it to end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tarnwick {

// Runs work on a thread of its own and waits at most limit for its result; nullopt when the
// limit ran out first, when work threw, or when no thread could be made. A thread that
// outlives the wait finishes by itself: it shares only its own copy of work and the slot of
// the result with the caller, both kept alive by the thread, so it touches nothing the
// caller frees, and nobody joins it (the process may end while it still runs).
template <typename T>
std::optional<T> RunWithin(std::chrono::milliseconds limit, std::function<T()> work) {
  struct Slot {
    std::mutex mutex;
    std::condition_variable finished_signal;
    bool finished = false;
    std::optional<T> result;
  };
  const auto slot = std::make_shared<Slot>();
  try {
    std::thread([slot, work = std::move(work)] {
      std::optional<T> result;
      try {
        result = work();
      } catch (...) {
        result.reset();
      }
      const std::lock_guard lock(slot->mutex);
      slot->result = std::move(result);
      slot->finished = true;
      slot->finished_signal.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  std::unique_lock lock(slot->mutex);
  if (!slot->finished_signal.wait_for(lock, limit, [&slot] { return slot->finished; })) {
    return std::nullopt;
  }
  return std::move(slot->result);
}

}  // namespace tarnwick
