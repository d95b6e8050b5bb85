// Looks at a pop-up menu from inside its modal loop, on the test's thread: once a menu of
// this thread is shown, the action runs on a timer tick with the menu's window and its
// menu. The action closes the menu (EndMenu) or chooses an item (ChooseMenuItem).
#pragma once

#include <windows.h>

#include <functional>

namespace tarnwick::test {

class MenuWatch {
 public:
  using Action = std::function<void(HWND menu_window, HMENU menu)>;

  explicit MenuWatch(Action action);
  MenuWatch(const MenuWatch&) = delete;
  MenuWatch& operator=(const MenuWatch&) = delete;
  ~MenuWatch();

  // The action has run.
  bool seen() const { return seen_; }

 private:
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
  void Tick();

  Action action_;
  bool seen_ = false;
  UINT_PTR timer_ = 0;
};

// Chooses the item at position of the open menu with the keyboard: Down to it, then Enter.
void ChooseMenuItem(HWND menu_window, HMENU menu, int position);

}  // namespace tarnwick::test
