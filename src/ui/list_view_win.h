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
  void SetCount(std::size_t count);
  // The empty text is drawn over the empty list once the control has painted it, so that
  // it shows the same whether or not the control draws empty texts of its own.
  bool PaintEmptyText(NMHDR& header, LRESULT& result) const;

  HWND list_ = nullptr;
  std::size_t column_count_ = 0;
  UINT dpi_ = 96;
  ListColouring colouring_;
  std::wstring empty_text_;
};

// Answers LVN_GETDISPINFO with a cell text.
void ProvideCellText(NMLVDISPINFOW& info, std::string_view utf8);

}  // namespace tarnwick
