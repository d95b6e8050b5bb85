/*
 * Converts between the program's UTF-8 and the clipboard's CF_UNICODETEXT. OpenClipboardScope
 * closes the clipboard on every return.
 */
#include "ui/clipboard_win.h"

#include <cstring>
#include <cwchar>

#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// The clipboard, open for the lifetime of the object.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() {
    if (open_) {
      CloseClipboard();
    }
  }
  bool open() const { return open_; }

 private:
  bool open_;
};

}  // namespace

bool CopyTextToClipboard(HWND owner, std::string_view utf8) {
  const std::wstring text = Widen(utf8);
  // One wchar_t more than the text, so the memcpy from c_str also copies the terminating NUL.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    return false;
  }
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  // Opened only after the memory is filled, so the clipboard is held for as short a time as
  // possible.
  const OpenClipboardScope clipboard(owner);
  // Once the clipboard takes the memory it is the clipboard's to free.
  if (clipboard.open() && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
    return true;
  }
  // Reached only when SetClipboardData did not take the memory, so it is still this function's to
  // free.
  GlobalFree(memory);
  return false;
}

std::optional<std::string> ClipboardText(HWND owner) {
  const OpenClipboardScope clipboard(owner);
  if (!clipboard.open()) {
    return std::nullopt;
  }
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) {
    return std::nullopt;
  }
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (text == nullptr) {
    return std::nullopt;
  }
  // The text ends at its NUL, or with the memory.
  const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
  // The UTF-8 copy is made before GlobalUnlock, while the pointer is still valid.
  const std::string utf8 = Narrow(std::wstring_view(text, wcsnlen(text, units)));
  GlobalUnlock(data);
  return utf8;
}

}  // namespace tarnwick
