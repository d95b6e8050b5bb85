// Pop-up menus over a list.
#pragma once

#include <windows.h>

#include <span>

namespace tarnwick {

// Enables or greys the items and returns the menu.
HMENU EnableMenuItems(HMENU menu, std::span<const UINT> items, bool enabled);
// Pops the menu up at the mouse pointer; its commands go to owner.
void PopUpAtPointer(HMENU menu, HWND owner);
// Pops the menu up with its top left corner at a screen point and waits for it to close;
// the command chosen, 0 when none was.
UINT PopUpForCommand(HMENU menu, HWND owner, POINT at);

}  // namespace tarnwick
