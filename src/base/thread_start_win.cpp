/*
 * Runs a caller's function on a new thread started with _beginthreadex and waits for it with
 * WaitForSingleObject. The thread receives a heap copy of the function and frees it after the
 * call, and the thread handle stays in handle_ from Start until Join.
 */
#include <windows.h>

#include <process.h>

#include <memory>
#include <utility>

#include "base/kernel_handle_win.h"
#include "base/thread_start.h"

namespace tarnwick {
namespace {

unsigned __stdcall ThreadEntry(void* argument) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  (*body)();
  return 0;
}

HANDLE AsHandle(std::uintptr_t value) {
  return reinterpret_cast<HANDLE>(value);
}

}  // namespace

bool JoinableThread::Start(std::function<void()> body, std::size_t stack_size) {
  // _beginthreadex takes the stack size as unsigned, so a larger request fails here instead of
  // being cut down.
  if (joinable_ || stack_size > UINT_MAX) {
    return false;
  }
  auto owned_body = std::make_unique<std::function<void()>>(std::move(body));
  const unsigned flags = stack_size != 0 ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0;
  const std::uintptr_t thread = _beginthreadex(nullptr, static_cast<unsigned>(stack_size),
                                               ThreadEntry, owned_body.get(), flags, nullptr);
  if (thread == 0) {
    return false;
  }
  static_cast<void>(owned_body.release());  // the thread owns it now
  handle_ = thread;
  joinable_ = true;
  return true;
}

void JoinableThread::Join() {
  if (joinable_) {
    const KernelHandle thread(AsHandle(handle_));
    WaitForSingleObject(thread.get(), INFINITE);
    joinable_ = false;
    handle_ = 0;
  }
}

}  // namespace tarnwick
