#include "ui/list_view_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "ui/dpi_scale.h"
#include "ui/list_scroll_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Between the column titles and the empty text, at 96 DPI.
constexpr int kEmptyTextMargin = 16;
// Up to this many selected rows are unselected one by one.
constexpr std::size_t kFewSelectedRows = 16;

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
  control_procedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list_, GWLP_WNDPROC));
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
// at once, twice over. Held from drawing meanwhile it only lays them out; they are drawn
// with the rows in the paint that follows.
void ReportList::SetCount(std::size_t count) {
  const RedrawHold hold(*this);
  ListView_SetItemCountEx(list_, static_cast<int>(count), LVSICF_NOSCROLL);
  scroll_bars_changed_ = true;
}

ReportList::RedrawHold::RedrawHold(ReportList& list) : list_(list) {
  list_.BeginRedrawHold();
}

ReportList::RedrawHold::~RedrawHold() {
  list_.EndRedrawHold();
}

// The window system's own WM_SETREDRAW, not the control's: the control would also stop
// laying out its scroll bars and rows, and a hidden list must stay hidden.
void ReportList::BeginRedrawHold() {
  if (redraw_holds_++ > 0) {
    return;
  }
  held_visible_ = (GetWindowLongPtrW(list_, GWL_STYLE) & WS_VISIBLE) != 0;
  scroll_bars_changed_ = false;
  if (held_visible_) {
    // Holding drops what the list and its header were owed a paint for: a header owed one
    // (a new sort arrow, a window uncovered) is painted again after the hold.
    const auto header = reinterpret_cast<HWND>(Control(LVM_GETHEADER));
    header_owed_paint_ = header != nullptr && GetUpdateRect(header, nullptr, FALSE) != FALSE;
    DefWindowProcW(list_, WM_SETREDRAW, FALSE, 0);
  }
}

void ReportList::EndRedrawHold() {
  if (--redraw_holds_ > 0 || !held_visible_) {
    return;
  }
  DefWindowProcW(list_, WM_SETREDRAW, TRUE, 0);
  // The rows always; the frame with the scroll bars after a new count, and the header then
  // or when it was owed a paint.
  const UINT frame = scroll_bars_changed_ ? RDW_FRAME : 0;
  const UINT header = scroll_bars_changed_ || header_owed_paint_ ? RDW_ALLCHILDREN : 0;
  RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | frame | header);
}

// A few selected rows are unselected one by one. Asking the control to change every row
// at once (row -1) makes it visit each row in turn, and each row changed is told and
// redrawn on its own, so many selected rows are dropped together instead: the list is
// given no rows and its count again, held from drawing, and put back where it was (its
// first row in view, its column in view, the row a Shift+click extends from).
void ReportList::ClearSelection() {
  if (SelectedRowCount() > kFewSelectedRows) {
    DropAllRowStates();
  }
  for (int row = NextSelectedRow(-1); row >= 0; row = NextSelectedRow(row)) {
    SetRowSelected(row, false);
  }
  if (const int focused = FocusedRow(); focused >= 0) {
    LVITEMW item{};
    item.stateMask = LVIS_FOCUSED;
    Control(LVM_SETITEMSTATE, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&item));
  }
}

void ReportList::DropAllRowStates() {
  const RedrawHold hold(*this);
  const auto count = static_cast<WPARAM>(Control(LVM_GETITEMCOUNT));
  const int top = FirstRowInView(list_);
  const int left = GetScrollPos(list_, SB_HORZ);
  const LRESULT mark = Control(LVM_GETSELECTIONMARK);
  Control(LVM_SETITEMCOUNT, 0, LVSICF_NOSCROLL);
  Control(LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
  scroll_bars_changed_ = true;
  ScrollRowToTop(list_, top);
  if (const int shift = left - GetScrollPos(list_, SB_HORZ); shift != 0) {
    Control(LVM_SCROLL, static_cast<WPARAM>(shift), 0);
  }
  Control(LVM_SETSELECTIONMARK, 0, mark);
}

int ReportList::NextSelectedRow(int after) const {
  return static_cast<int>(Control(LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
}

int ReportList::FocusedRow() const {
  return static_cast<int>(Control(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

bool ReportList::IsRowSelected(int row) const {
  return (Control(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

std::size_t ReportList::SelectedRowCount() const {
  return static_cast<std::size_t>(Control(LVM_GETSELECTEDCOUNT));
}

LRESULT ReportList::Control(UINT message, WPARAM wparam, LPARAM lparam) const {
  return CallWindowProcW(control_procedure_, list_, message, wparam, lparam);
}

void ReportList::SetRowSelected(int row, bool selected) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  Control(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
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
  return NextSelectedRow(-1);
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

// Only the paint's first and last notification need the count; the others, one per cell,
// pass on at once.
bool ReportList::PaintEmptyText(NMHDR& header, LRESULT& result) const {
  if (empty_text_.empty() || header.hwndFrom != list_ || header.code != NM_CUSTOMDRAW) {
    return false;
  }
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  if ((draw.dwDrawStage != CDDS_PREPAINT && draw.dwDrawStage != CDDS_POSTPAINT) ||
      Control(LVM_GETITEMCOUNT) != 0) {
    return false;
  }
  if (draw.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYPOSTPAINT;
    return true;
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
