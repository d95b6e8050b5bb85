/*
 * A thread timer looks among this thread's windows for a visible one of the menu class "#32768"
 * and hands it, with its menu, to the action once. ChooseMenuItem then drives that menu with
 * posted keys.
 */
#include "ui/menu_watch.h"

#include <string_view>

namespace tarnwick::test {
namespace {

constexpr UINT kTickMilliseconds = 30;
// Only one watch is reached by the timer: building another replaces this pointer, and each
// destructor clears it.
MenuWatch* current_watch = nullptr;

BOOL CALLBACK MatchMenu(HWND window, LPARAM found) {
  wchar_t window_class[16] = {};
  GetClassNameW(window, window_class, 16);
  if (std::wstring_view(window_class) == L"#32768" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

MenuWatch::MenuWatch(Action action) : action_(std::move(action)) {
  current_watch = this;
  timer_ = SetTimer(nullptr, 0, kTickMilliseconds, OnTick);
}

MenuWatch::~MenuWatch() {
  KillTimer(nullptr, timer_);
  current_watch = nullptr;
}

void CALLBACK MenuWatch::OnTick(HWND, UINT, UINT_PTR, DWORD) {
  if (current_watch != nullptr) {
    current_watch->Tick();
  }
}

void MenuWatch::Tick() {
  if (seen_) {
    return;
  }
  HWND window = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), MatchMenu, reinterpret_cast<LPARAM>(&window));
  if (window == nullptr) {
    return;
  }
  seen_ = true;
  action_(window, reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)));
}

void ChooseMenuItem(HWND menu_window, HMENU menu, int position) {
  int steps = 0;
  // Counts the items up to and including position, leaving out separators and grayed or disabled
  // ones. Down is posted that many times, then Enter.
  for (int i = 0; i <= position; ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if ((state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0) {
      ++steps;
    }
  }
  for (int i = 0; i < steps; ++i) {
    PostMessageW(menu_window, WM_KEYDOWN, VK_DOWN, 1);
  }
  PostMessageW(menu_window, WM_KEYDOWN, VK_RETURN, 1);
}

}  // namespace tarnwick::test
