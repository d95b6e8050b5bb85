/*
 * Subclasses a window so its key messages reach a handler first. FilterProc passes each key press
 * or release on with the held modifiers and swallows it when the handler returns true. For claimed
 * keys it answers WM_GETDLGCODE with DLGC_WANTMESSAGE, so the dialog manager lets the window have
 * them instead of acting on them.
 */
#include "ui/key_filter_win.h"

#include <commctrl.h>

#include <algorithm>

namespace tarnwick {
namespace {

bool Held(int key) {
  // The high bit of GetKeyState is set while the key is down, as of the message being handled.
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

int HeldModifiers() {
  return (Held(VK_CONTROL) ? 1 : 0) | (Held(VK_SHIFT) ? 2 : 0) | (Held(VK_MENU) ? 4 : 0);
}

KeyFilter::KeyFilter(HWND window, Handler handler, std::vector<UINT> claimed_keys)
    : window_(window), handler_(std::move(handler)), claimed_keys_(std::move(claimed_keys)) {
  // this is the subclass's reference data, so the object must stay alive until the destructor
  // removes the subclass.
  SetWindowSubclass(window_, FilterProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

KeyFilter::~KeyFilter() {
  RemoveWindowSubclass(window_, FilterProc, 0);
}

// The dialog keyboard asks the control, with the message it is about to handle, whether
// the control wants it.
bool KeyFilter::Claims(LPARAM dialog_message) const {
  const auto* message = reinterpret_cast<const MSG*>(dialog_message);
  return message != nullptr && message->message == WM_KEYDOWN &&
         std::find(claimed_keys_.begin(), claimed_keys_.end(), message->wParam) !=
             claimed_keys_.end();
}

LRESULT CALLBACK KeyFilter::FilterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR, DWORD_PTR self) {
  // For WM_GETDLGCODE, lparam points to the MSG the dialog manager is checking, and is null when
  // it asks in general.
  if (message == WM_GETDLGCODE && reinterpret_cast<KeyFilter*>(self)->Claims(lparam)) {
    // The control's own codes are kept, with the claimed key added to them.
    return DefSubclassProc(window, message, wparam, lparam) | DLGC_WANTMESSAGE;
  }
  const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool released = message == WM_KEYUP || message == WM_SYSKEYUP;
  if ((pressed || released) && reinterpret_cast<KeyFilter*>(self)->handler_(
                                   static_cast<UINT>(wparam), HeldModifiers(), pressed)) {
    // Returning 0 without DefSubclassProc keeps the key from the window.
    return 0;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tarnwick
