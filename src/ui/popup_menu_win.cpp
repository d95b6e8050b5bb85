/*
 * Three helpers over pop-up menus. One greys or enables items by command id and returns the menu
 * so calls can chain. One shows the menu at the cursor and lets its WM_COMMAND reach the owner.
 * One returns the chosen command directly, because TPM_RETURNCMD and TPM_NONOTIFY keep the owner
 * from being told.
 */
#include "ui/popup_menu_win.h"

namespace tarnwick {

HMENU EnableMenuItems(HMENU menu, std::span<const UINT> items, bool enabled) {
  for (UINT item : items) {
    EnableMenuItem(menu, item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
  return menu;
}

void PopUpAtPointer(HMENU menu, HWND owner) {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, owner, nullptr);
}

UINT PopUpForCommand(HMENU menu, HWND owner, POINT at) {
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                          at.x, at.y, 0, owner, nullptr));
}

}  // namespace tarnwick
