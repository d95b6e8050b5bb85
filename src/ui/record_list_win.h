// The list view of a register: one row per record, shown in the stored order or sorted
// by a column (the view's order only), with several rows selectable at once. Callers
// speak of records (positions in the register); the rows the user sees are translated
// here. The server list and the account list are made of it and give it their cells,
// their sort keys and the colour of their time cells.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/sort_order.h"
#include "ui/cell_colours.h"
#include "ui/list_column.h"
#include "ui/list_view_win.h"

namespace tarnwick {

class RecordList {
 public:
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  HWND hwnd() const { return list_.hwnd(); }
  std::size_t RowCount() const { return order_.size(); }

  // The selected record that has the focus, else the first selected in view; -1 when none
  // is selected.
  int SelectedIndex() const;
  // Every selected record, in stored order.
  std::vector<std::size_t> SelectedRecords() const;
  std::size_t SelectedCount() const;
  // Selects and focuses the record alone and scrolls it into view; -1 clears the
  // selection.
  void SelectAndShow(int record);
  // Selects and focuses exactly the records and scrolls them into view, as many of them as
  // the list has room for and the first (in the order shown) always; none leaves the
  // selection as it is.
  void SelectAndShowRecords(std::span<const std::size_t> records);
  void SelectAll();

  // The record a row shows, and the row that shows a record.
  std::size_t RecordOfRow(int row) const;
  int RowOfRecord(std::size_t record) const;
  // The text a row of the list shows.
  std::string CellText(int row, int column) const;

  const ListSort& sort() const { return sort_; }
  // Shows the rows in the sort's order, with the sort arrow in the column's header; the
  // selected records stay selected and the focused one in view.
  void SetSort(ListSort sort);

  // Keeps the list from painting until the hold ends (see ReportList::RedrawHold): for the
  // steps that follow a fill, such as scrolling to the rows kept in view and selecting.
  [[nodiscard]] ReportList::RedrawHold HoldRedraw() { return ReportList::RedrawHold(list_); }

  void ApplyColours(COLORREF background, COLORREF text) { list_.ApplyColours(background, text); }
  // Column widths in pixels at 96 DPI.
  std::vector<int> DesignColumnWidths() const { return list_.DesignColumnWidths(); }
  void SetDesignColumnWidth(int column, int width) { list_.SetDesignColumnWidth(column, width); }
  // The window moved to a screen of another DPI.
  virtual void SetDpi(UINT dpi) { list_.SetDpi(dpi); }

  // The list's notifications to its parent (cells, colours, a click on a column header,
  // which sorts by it); true when handled, with the parent's result.
  bool OnNotify(NMHDR& header, LRESULT& result);

 protected:
  // time_column: the column coloured by RecordColour.
  explicit RecordList(int time_column) : time_column_(time_column) {}
  virtual ~RecordList() = default;

  bool CreateList(HWND parent, int id, std::span<const ListColumn> columns, UINT dpi);
  // The list shows count records, in the order of the sort; see ReportList::ShowRows.
  void ShowRecords(std::size_t count, RowPlace place);
  // No rows, no colours.
  void ClearRecords();
  void ClearColours() { list_.ClearColours(); }
  ReportList& list() { return list_; }
  const ReportList& list() const { return list_; }

  virtual std::string RecordCellText(std::size_t record, int column) const = 0;
  virtual std::optional<CellColour> RecordColour(std::size_t record) const = 0;
  virtual std::vector<SortKey> SortKeys(int column) const = 0;
  // Fills in what the list asks of a row beyond its text; nothing by default.
  virtual void ProvideRowExtras(NMLVDISPINFOW& info, std::size_t record) const;

 private:
  void ComputeOrder(std::size_t count);
  void ColourRows();
  void ShowSortArrow();
  void SelectRecords(std::span<const std::size_t> records, std::optional<std::size_t> focused);

  ReportList list_;
  int time_column_;
  ListSort sort_;
  std::vector<std::size_t> order_;   // the record of each row
  std::vector<std::size_t> row_of_;  // the row of each record
};

}  // namespace tarnwick
