#include "ui/list_view_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "ui/dpi_scale.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Between the column titles and the empty text, at 96 DPI.
constexpr int kEmptyTextMargin = 16;

}  // namespace

bool ReportList::Create(HWND parent, int id, std::span<const ListColumn> columns, UINT dpi,
                        RowSelection selection) {
  const DWORD single = selection == RowSelection::kSingle ? LVS_SINGLESEL : 0;
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                          WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                              single | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (list_ == nullptr) {
    return false;
  }
  ListView_SetExtendedListViewStyle(
      list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring title = Widen(columns[i].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt =
        columns[i].alignment == ColumnAlignment::kCentre && i > 0 ? LVCFMT_CENTER : LVCFMT_LEFT;
    column.cx = ScaleToDpi(columns[i].width, static_cast<int>(dpi));
    column.pszText = title.data();
    column.iSubItem = static_cast<int>(i);
    ListView_InsertColumn(list_, static_cast<int>(i), &column);
  }
  column_count_ = columns.size();
  dpi_ = dpi;
  colouring_.AttachList(list_);
  return true;
}

void ReportList::Clear() {
  colouring_.ClearCellColours();
  ShowRows(0);
}

// The list is told its new count once, and only when it differs: going through no rows
// would make the control lay out its scroll bars twice, and the first row is scrolled
// into view only when it is out of view, since scrolling redraws the rows in view at once.
void ReportList::ShowRows(std::size_t count, RowPlace place) {
  ClearSelection();
  if (static_cast<std::size_t>(ListView_GetItemCount(list_)) != count) {
    SetCount(count);
  }
  if (place == RowPlace::kFirstAtTop && count > 0 && ListView_GetTopIndex(list_) > 0) {
    ListView_EnsureVisible(list_, 0, FALSE);
  }
  InvalidateRect(list_, nullptr, TRUE);
}

// The control lays out its scroll bars for a new count, and under Wine draws each of them
// at once, twice over. Kept from drawing meanwhile (the list stays where it is and keeps
// the focus) it only lays them out; they are drawn with the rows in the paint that follows.
void ReportList::SetCount(std::size_t count) {
  const bool visible = (GetWindowLongPtrW(list_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible) {
    DefWindowProcW(list_, WM_SETREDRAW, FALSE, 0);
  }
  ListView_SetItemCountEx(list_, static_cast<int>(count), LVSICF_NOSCROLL);
  if (visible) {
    DefWindowProcW(list_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Asking the control to change every row at once (row -1) makes it visit each row in
// turn, so only the selected rows and the focused one are changed, unless every row is
// selected.
void ReportList::ClearSelection() {
  const int count = ListView_GetItemCount(list_);
  if (count > 0 && ListView_GetSelectedCount(list_) == static_cast<UINT>(count)) {
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
  }
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    ListView_SetItemState(list_, row, 0, LVIS_SELECTED);
  }
  if (const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED); focused >= 0) {
    ListView_SetItemState(list_, focused, 0, LVIS_FOCUSED);
  }
}

void ReportList::SetRowSelected(int row, bool selected) {
  ListView_SetItemState(list_, row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void ReportList::FocusAndShow(int row) {
  ListView_SetItemState(list_, row, LVIS_FOCUSED, LVIS_FOCUSED);
  ListView_SetSelectionMark(list_, row);
  ListView_EnsureVisible(list_, row, FALSE);
}

void ReportList::SelectAll() {
  ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
}

RowSpan ReportList::RowsInView() const {
  const int top = ListView_GetTopIndex(list_);
  return {top, top + ListView_GetCountPerPage(list_)};
}

void ReportList::RedrawRows(RowSpan rows) {
  ListView_RedrawItems(list_, rows.first, rows.last);
}

void ReportList::RedrawAll() {
  InvalidateRect(list_, nullptr, TRUE);
}

int ReportList::SelectedIndex() const {
  return ListView_GetNextItem(list_, -1, LVNI_SELECTED);
}

void ReportList::SelectAndShow(int row) {
  ClearSelection();
  if (row < 0) {
    return;
  }
  ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(list_, row);
  ListView_EnsureVisible(list_, row, FALSE);
}

void ReportList::ApplyColours(COLORREF background, COLORREF text) {
  ListView_SetBkColor(list_, background);
  ListView_SetTextBkColor(list_, background);
  ListView_SetTextColor(list_, text);
  colouring_.SetListColours(text, background);
  InvalidateRect(list_, nullptr, TRUE);
}

std::vector<int> ReportList::DesignColumnWidths() const {
  std::vector<int> widths;
  widths.reserve(column_count_);
  for (std::size_t i = 0; i < column_count_; ++i) {
    widths.push_back(UnscaleFromDpi(ListView_GetColumnWidth(list_, static_cast<int>(i)),
                                    static_cast<int>(dpi_)));
  }
  return widths;
}

void ReportList::SetDesignColumnWidth(int column, int width) {
  ListView_SetColumnWidth(list_, column, ScaleToDpi(width, static_cast<int>(dpi_)));
}

void ReportList::SetDpi(UINT dpi) {
  for (std::size_t i = 0; i < column_count_; ++i) {
    const int column = static_cast<int>(i);
    ListView_SetColumnWidth(list_, column,
                            MulDiv(ListView_GetColumnWidth(list_, column), static_cast<int>(dpi),
                                   static_cast<int>(dpi_)));
  }
  dpi_ = dpi;
}

void ReportList::SetEmptyText(std::string_view text) {
  empty_text_ = Widen(text);
  if (ListView_GetItemCount(list_) == 0) {
    InvalidateRect(list_, nullptr, TRUE);
  }
}

bool ReportList::PaintEmptyText(NMHDR& header, LRESULT& result) const {
  if (empty_text_.empty() || header.hwndFrom != list_ || header.code != NM_CUSTOMDRAW ||
      ListView_GetItemCount(list_) != 0) {
    return false;
  }
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  if (draw.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYPOSTPAINT;
    return true;
  }
  if (draw.dwDrawStage != CDDS_POSTPAINT) {
    return false;
  }
  RECT area{};
  GetClientRect(list_, &area);
  RECT header_bounds{};
  if (GetWindowRect(ListView_GetHeader(list_), &header_bounds)) {
    area.top += header_bounds.bottom - header_bounds.top;
  }
  area.top += ScaleToDpi(kEmptyTextMargin, static_cast<int>(dpi_));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
  const HGDIOBJ old_font = SelectObject(draw.hdc, font);
  SetTextColor(draw.hdc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(draw.hdc, TRANSPARENT);
  DrawTextW(draw.hdc, empty_text_.c_str(), -1, &area,
            DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(draw.hdc, old_font);
  result = CDRF_DODEFAULT;
  return true;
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

}  // namespace tarnwick
