// The scroll position of a report list view, to keep it while the list is filled anew.
#pragma once

#include <windows.h>

namespace tarnwick {

// The first row in view; 0 for an empty list.
int FirstRowInView(HWND list);
// Scrolls the list so that row is the first in view, as far as the rows below it allow.
void ScrollRowToTop(HWND list, int row);

}  // namespace tarnwick
