/*
 * Paints list cells in per-cell colours during custom draw. Stored CellColours override the list's
 * text and background colours, which are taken from the list on attach and updated through
 * SetListColours, and changes to the stored colours invalidate the whole list.
 */
#include "ui/list_colouring_win.h"

#include <windows.h>
#include <commctrl.h>

namespace tarnwick {

void ListColouring::AttachList(HWND list) {
  list_ = list;
  SetListColours(ListView_GetTextColor(list), ListView_GetBkColor(list));
}

void ListColouring::SetListColours(COLORREF text, COLORREF background) {
  list_text_ = text;
  list_background_ = background;
}

void ListColouring::ClearCellColours() {
  // With nothing stored, nothing is painted differently, so no redraw is needed.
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

bool ListColouring::PaintCell(NMHDR& header, LRESULT& result) const {
  // With no stored colours the notification is declined, so the control draws on its own and never
  // asks for each cell.
  if (header.hwndFrom != list_ || header.code != NM_CUSTOMDRAW || colours_.Empty()) {
    return false;
  }
  auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      // Each row is asked for, then each cell of it: CDRF_NOTIFYITEMDRAW, which has the
      // value of CDRF_NOTIFYSUBITEMDRAW, answers both.
      result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      // dwItemSpec is the row and iSubItem the column, the same keys SetColumnColours stores
      // under.
      const auto cell = colours_.Find(static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem);
      // A cell with no entry still has both colours set to the list's, not left as the last cell
      // drawn set them.
      draw.clrText = cell ? cell->text : list_text_;
      draw.clrTextBk = cell ? cell->background : list_background_;
      result = CDRF_DODEFAULT;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tarnwick
