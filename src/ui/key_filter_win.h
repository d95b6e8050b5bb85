// Shows the key presses and releases of a window to a handler before the window gets
// them; a key the handler takes does not reach the window. Keys the dialog keyboard would
// take (Enter, for one) can be claimed, so that they reach the handler too.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace tarnwick {

class KeyFilter {
 public:
  // key: the virtual-key code; modifiers: the keys held, 1 Ctrl, 2 Shift, 4 Alt;
  // pressed: true for a press, false for a release. True when the handler took the key.
  using Handler = std::function<bool(UINT key, int modifiers, bool pressed)>;

  KeyFilter(HWND window, Handler handler, std::vector<UINT> claimed_keys = {});
  KeyFilter(const KeyFilter&) = delete;
  KeyFilter& operator=(const KeyFilter&) = delete;
  ~KeyFilter();

 private:
  static LRESULT CALLBACK FilterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);

  bool Claims(LPARAM dialog_message) const;

  HWND window_;
  Handler handler_;
  std::vector<UINT> claimed_keys_;
};

// The modifier keys held now, as KeyFilter reports them.
int HeldModifiers();

}  // namespace tarnwick
