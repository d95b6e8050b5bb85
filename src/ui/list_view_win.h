// A virtual report list view: the list control (a child of its parent, destroyed with
// it), its columns at the parent's DPI, its per-cell colouring and its selection. The
// parent answers the list's LVN_GETDISPINFO and hands its NM_CUSTOMDRAW to PaintCell; the
// owner of the object keeps the rows and any image list (the control shares, never
// destroys it).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/list_colouring_win.h"
#include "ui/list_column.h"

namespace tarnwick {

// Where the rows of a list stand after it is given new rows: the first row at the top, as
// in a list filled anew, or the same rows in view as before, where there still are as many.
enum class RowPlace { kFirstAtTop, kKept };

// Whether one row or several can be selected at once.
enum class RowSelection { kSingle, kMultiple };

// Rows first to last, both included.
struct RowSpan {
  int first = 0;
  int last = -1;
};

class ReportList {
 public:
  // Keeps the list from painting while it lasts, and has it painted whole in the paint
  // that follows. Under Wine the control paints itself at once, rows, header and scroll
  // bars, whenever it scrolls (to a row kept in view, to the selected row) or lays out its
  // scroll bars for a new count: a list filled anew would otherwise be painted two or three
  // times over before the paint that shows it. Held, the list is hidden from the window
  // system's drawing only (it keeps its place and the focus). Holds may nest.
  class RedrawHold {
   public:
    explicit RedrawHold(ReportList& list);
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;
    ~RedrawHold();

   private:
    ReportList& list_;
  };

  ReportList() = default;
  ReportList(const ReportList&) = delete;
  ReportList& operator=(const ReportList&) = delete;

  // Creates the list with the columns at their design widths scaled to dpi, and binds the
  // cell colouring to it. False when the control could not be made.
  bool Create(HWND parent, int id, std::span<const ListColumn> columns, UINT dpi,
              RowSelection selection = RowSelection::kSingle);
  HWND hwnd() const { return list_; }

  // No rows, no selection, no coloured cell.
  void Clear();
  // No coloured cell; the rows stay until ShowRows.
  void ClearColours() { colouring_.ClearCellColours(); }
  // Gives the list its row count, with no row selected.
  void ShowRows(std::size_t count, RowPlace place = RowPlace::kFirstAtTop);
  // Colours the cells of one column: rows[i] gives the colour of row i, if any.
  template <typename Rows, typename ColourOf>
  void ColourColumn(const Rows& rows, int column, ColourOf colour_of) {
    colouring_.SetColumnColours(rows, column, colour_of);
  }
  // The rows in view, the last one perhaps only in part; rows out of view need no redraw.
  RowSpan RowsInView() const;
  void RedrawRows(RowSpan rows);
  void RedrawAll();
  // Answers the list's custom-draw notifications with the cell colours, and draws the
  // empty text while the list has no rows; true, with the parent's result, when the
  // notification was one.
  bool PaintCell(NMHDR& header, LRESULT& result) const {
    return PaintEmptyText(header, result) || colouring_.PaintCell(header, result);
  }
  // The text shown in the list's empty area while it has no rows: what to do first.
  void SetEmptyText(std::string_view text);

  // The selected row, -1 when none is.
  int SelectedIndex() const;
  // The next selected row after the row given (-1: from the first), -1 when there is none;
  // the focused row, -1 when none has the focus; the number of rows selected.
  int NextSelectedRow(int after) const;
  int FocusedRow() const;
  bool IsRowSelected(int row) const;
  std::size_t SelectedRowCount() const;
  // Selects and focuses the row alone and scrolls it into view; -1 clears the selection.
  void SelectAndShow(int row);
  // Selects or unselects one row, the others as they are.
  void SetRowSelected(int row, bool selected);
  // Gives the row the focus and scrolls it into view, the selection as it is.
  void FocusAndShow(int row);
  // Selects every row.
  void SelectAll();

  // The list's background and default text colour; coloured cells keep their colours.
  void ApplyColours(COLORREF background, COLORREF text);

  // Column widths in pixels at 96 DPI, whatever the DPI the list is shown at, so a width
  // kept between runs means the same on every screen.
  std::vector<int> DesignColumnWidths() const;
  void SetDesignColumnWidth(int column, int width);
  // The window moved to a screen of another DPI: the columns keep their share of it.
  void SetDpi(UINT dpi);

 private:
  void ClearSelection();
  // Every row unselected and unfocused at once, the list kept where it is.
  void DropAllRowStates();
  void SetCount(std::size_t count);
  void BeginRedrawHold();
  void EndRedrawHold();
  // A message handled by the control itself, past the subclasses of the list: under Wine
  // each message through a subclass asks the window system for it, and the selection is
  // read and changed one row at a time.
  LRESULT Control(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  // The empty text is drawn over the empty list once the control has painted it, so that
  // it shows the same whether or not the control draws empty texts of its own.
  bool PaintEmptyText(NMHDR& header, LRESULT& result) const;

  HWND list_ = nullptr;
  WNDPROC control_procedure_ = nullptr;
  std::size_t column_count_ = 0;
  UINT dpi_ = 96;
  ListColouring colouring_;
  std::wstring empty_text_;
  int redraw_holds_ = 0;
  // Whether the list was visible when the outermost hold began, whether its scroll bars
  // were laid out anew for a new count since, and whether its header was owed a paint.
  bool held_visible_ = false;
  bool scroll_bars_changed_ = false;
  bool header_owed_paint_ = false;
};

// Answers LVN_GETDISPINFO with a cell text.
void ProvideCellText(NMLVDISPINFOW& info, std::string_view utf8);

}  // namespace tarnwick
