// Shows the key presses and releases of a window to a handler before the window gets
// them; a key the handler takes does not reach the window.
#pragma once

#include <windows.h>

#include <functional>

namespace tarnwick {

class KeyFilter {
 public:
  // key: the virtual-key code; modifiers: the keys held, 1 Ctrl, 2 Shift, 4 Alt;
  // pressed: true for a press, false for a release. True when the handler took the key.
  using Handler = std::function<bool(UINT key, int modifiers, bool pressed)>;

  KeyFilter(HWND window, Handler handler);
  KeyFilter(const KeyFilter&) = delete;
  KeyFilter& operator=(const KeyFilter&) = delete;
  ~KeyFilter();

 private:
  static LRESULT CALLBACK FilterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);

  HWND window_;
  Handler handler_;
};

// The modifier keys held now, as KeyFilter reports them.
int HeldModifiers();

}  // namespace tarnwick
