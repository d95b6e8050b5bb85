#include "ui/key_filter_win.h"

#include <commctrl.h>

namespace tarnwick {
namespace {

bool Held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

int HeldModifiers() {
  return (Held(VK_CONTROL) ? 1 : 0) | (Held(VK_SHIFT) ? 2 : 0) | (Held(VK_MENU) ? 4 : 0);
}

KeyFilter::KeyFilter(HWND window, Handler handler) : window_(window), handler_(std::move(handler)) {
  SetWindowSubclass(window_, FilterProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

KeyFilter::~KeyFilter() {
  RemoveWindowSubclass(window_, FilterProc, 0);
}

LRESULT CALLBACK KeyFilter::FilterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR, DWORD_PTR self) {
  const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool released = message == WM_KEYUP || message == WM_SYSKEYUP;
  if ((pressed || released) && reinterpret_cast<KeyFilter*>(self)->handler_(
                                   static_cast<UINT>(wparam), HeldModifiers(), pressed)) {
    return 0;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tarnwick
