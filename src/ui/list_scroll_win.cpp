#include "ui/list_scroll_win.h"

#include <commctrl.h>

namespace tarnwick {

int FirstRowInView(HWND list) {
  return ListView_GetTopIndex(list);
}

// A report view scrolls by pixels, whole rows at a time.
void ScrollRowToTop(HWND list, int row) {
  const int count = ListView_GetItemCount(list);
  if (row < 0 || count == 0) {
    return;
  }
  if (row >= count) {
    row = count - 1;
  }
  RECT bounds{};
  if (!ListView_GetItemRect(list, 0, &bounds, LVIR_BOUNDS)) {
    return;
  }
  const int rows = row - ListView_GetTopIndex(list);
  ListView_Scroll(list, 0, rows * (bounds.bottom - bounds.top));
}

}  // namespace tarnwick
