#include "ui/list_colouring_win.h"

#include <windows.h>
#include <commctrl.h>

namespace tarnwick {

ListColouring::~ListColouring() {
  UnhookParent();
}

void ListColouring::AttachList(HWND parent, HWND list) {
  parent_ = parent;
  list_ = list;
}

void ListColouring::HookParent() {
  if (hooked_ || parent_ == nullptr) {
    return;
  }
  hooked_ = SetWindowSubclass(parent_, ParentProc, reinterpret_cast<UINT_PTR>(this),
                              reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void ListColouring::UnhookParent() {
  if (hooked_) {
    RemoveWindowSubclass(parent_, ParentProc, reinterpret_cast<UINT_PTR>(this));
    hooked_ = false;
  }
}

void ListColouring::SetCellColour(int row, int column, Colour text, Colour background) {
  colours_.Set(row, column, CellColour{text, background});
  RedrawList();
}

void ListColouring::ClearCellColours() {
  if (colours_.Empty()) {
    return;
  }
  colours_.Clear();
  RedrawList();
}

void ListColouring::RedrawList() const {
  if (list_ != nullptr) {
    InvalidateRect(list_, nullptr, TRUE);
  }
}

LRESULT CALLBACK ListColouring::ParentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR, DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    reinterpret_cast<ListColouring*>(self)->UnhookParent();
  } else if (message == WM_NOTIFY) {
    LRESULT result = 0;
    if (reinterpret_cast<const ListColouring*>(self)->PaintCell(lparam, result)) {
      return result;
    }
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

bool ListColouring::PaintCell(LPARAM lparam, LRESULT& result) const {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header->hwndFrom != list_ || header->code != NM_CUSTOMDRAW || colours_.Empty()) {
    return false;
  }
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lparam);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT:
      result = CDRF_NOTIFYSUBITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const auto cell = colours_.Find(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
      if (cell) {
        draw->clrText = cell->text;
        draw->clrTextBk = cell->background;
      } else {
        draw->clrText = ListView_GetTextColor(list_);
        draw->clrTextBk = ListView_GetBkColor(list_);
      }
      result = CDRF_DODEFAULT;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tarnwick
