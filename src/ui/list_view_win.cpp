#include "ui/list_view_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "app/main_layout.h"
#include "ui/wide_text_win.h"

namespace tarnwick {

HWND CreateReportList(HWND parent, int id, std::span<const ColumnSpec> columns, UINT dpi) {
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                              WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                  LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (list == nullptr) {
    return nullptr;
  }
  ListView_SetExtendedListViewStyle(
      list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring title = Widen(columns[i].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt =
        columns[i].alignment == ColumnAlignment::kCentre && i > 0 ? LVCFMT_CENTER : LVCFMT_LEFT;
    column.cx = ScaleToDpi(columns[i].width, static_cast<int>(dpi));
    column.pszText = title.data();
    column.iSubItem = static_cast<int>(i);
    ListView_InsertColumn(list, static_cast<int>(i), &column);
  }
  return list;
}

void ResetRows(HWND list, std::size_t count) {
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(list, static_cast<int>(count), 0);
  InvalidateRect(list, nullptr, TRUE);
}

void ProvideCellText(NMLVDISPINFOW& info, std::string_view utf8) {
  if ((info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr ||
      info.item.cchTextMax <= 0) {
    return;
  }
  const std::wstring text = Widen(utf8);
  const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
  const std::size_t length = std::min(text.size(), room);
  text.copy(info.item.pszText, length);
  info.item.pszText[length] = L'\0';
}

std::vector<int> ColumnWidths(HWND list, std::size_t count) {
  std::vector<int> widths;
  widths.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    widths.push_back(ListView_GetColumnWidth(list, static_cast<int>(i)));
  }
  return widths;
}

void SetColumnWidth(HWND list, int column, int width) {
  ListView_SetColumnWidth(list, column, width);
}

int SelectedRow(HWND list) {
  return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

HMENU EnableForSelection(HMENU menu, HWND list, std::span<const UINT> row_items) {
  const UINT state = SelectedRow(list) < 0 ? MF_GRAYED : MF_ENABLED;
  for (UINT item : row_items) {
    EnableMenuItem(menu, item, MF_BYCOMMAND | state);
  }
  return menu;
}

void PopUpAtPointer(HMENU menu, HWND owner) {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, owner, nullptr);
}

std::wstring CellText(HWND list, int row, int column) {
  wchar_t buffer[1024] = {};
  ListView_GetItemText(list, row, column, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

}  // namespace tarnwick
