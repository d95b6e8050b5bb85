// An operating-system thread started with a chosen stack reservation, which the standard
// thread class cannot set. The thread is joined before its object goes away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tarnwick {

class JoinableThread {
 public:
  JoinableThread() = default;
  JoinableThread(JoinableThread&& other) noexcept;
  JoinableThread& operator=(JoinableThread&& other) noexcept;
  JoinableThread(const JoinableThread&) = delete;
  JoinableThread& operator=(const JoinableThread&) = delete;
  ~JoinableThread() { Join(); }

  // Runs body on a new thread whose stack reserves stack_size bytes (0: the system's
  // default). False when no thread could be made; an object may start one thread.
  bool Start(std::function<void()> body, std::size_t stack_size);
  // Waits until the thread has ended. Does nothing when no thread was started.
  void Join();

 private:
  std::uintptr_t handle_ = 0;
  bool joinable_ = false;
};

}  // namespace tarnwick
