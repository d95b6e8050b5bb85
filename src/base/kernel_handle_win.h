// The owner of a kernel object's handle (a file, a process, a thread, an event, a mutex,
// a file mapping): closed once, when the owner ends. Move-only.
#pragma once

#include <windows.h>

#include <utility>

namespace tarnwick {

class KernelHandle {
 public:
  // handle: nullptr or INVALID_HANDLE_VALUE (what a failed open gives) owns nothing.
  explicit KernelHandle(HANDLE handle = nullptr) : handle_(handle) {}
  KernelHandle(KernelHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  ~KernelHandle() { Close(); }

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  void Close() {
    if (valid()) {
      CloseHandle(handle_);
    }
    handle_ = nullptr;
  }

  HANDLE handle_;
};

}  // namespace tarnwick
