/*
 * Runs a caller's function on a new POSIX thread and waits for it. Start hands the thread a heap
 * copy of the function, which ThreadEntry owns and frees after running it. The pthread_t stays in
 * handle_ until Join waits for the thread and clears the state; Start refuses while a thread is
 * still joinable.
 */
#include <pthread.h>

#include <memory>
#include <utility>

#include "base/thread_start.h"

namespace tarnwick {
namespace {

// handle_ is a std::uintptr_t, so the thread id must fit in it.
static_assert(sizeof(pthread_t) <= sizeof(std::uintptr_t));

void* ThreadEntry(void* argument) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  (*body)();
  return nullptr;
}

}  // namespace

bool JoinableThread::Start(std::function<void()> body, std::size_t stack_size) {
  if (joinable_) {
    return false;
  }
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  bool ok = stack_size == 0 || pthread_attr_setstacksize(&attributes, stack_size) == 0;
  auto owned_body = std::make_unique<std::function<void()>>(std::move(body));
  pthread_t thread{};
  ok = ok && pthread_create(&thread, &attributes, ThreadEntry, owned_body.get()) == 0;
  pthread_attr_destroy(&attributes);
  if (!ok) {
    return false;
  }
  static_cast<void>(owned_body.release());  // the thread owns it now
  handle_ = static_cast<std::uintptr_t>(thread);
  joinable_ = true;
  return true;
}

void JoinableThread::Join() {
  if (joinable_) {
    pthread_join(static_cast<pthread_t>(handle_), nullptr);
    joinable_ = false;
    handle_ = 0;
  }
}

}  // namespace tarnwick
