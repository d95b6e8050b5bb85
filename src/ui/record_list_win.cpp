/*
 * Puts a register behind a multi-select report list: the derived list supplies cell text, sort
 * keys and the colour of the time cells. Two inverse maps are kept here, order_ (the record of
 * each row) and row_of_ (the row of each record), and ComputeOrder rebuilds both whenever the
 * records or the sort change. The list holds its selection by rows, so SetSort saves the selected
 * and focused records before reordering and reselects them afterwards. Rebuilds run under a
 * RedrawHold, so the list paints once.
 */
#include "ui/record_list_win.h"

#include <algorithm>
#include <numeric>

namespace tarnwick {

bool RecordList::CreateList(HWND parent, int id, std::span<const ListColumn> columns, UINT dpi) {
  return list_.Create(parent, id, columns, dpi, RowSelection::kMultiple);
}

void RecordList::ShowRecords(std::size_t count, RowPlace place) {
  // The row colours follow the new order, so ComputeOrder has to run before ColourRows, and both
  // run before the row count changes.
  const ReportList::RedrawHold hold(list_);
  ComputeOrder(count);
  ColourRows();
  list_.ShowRows(count, place);
}

void RecordList::ClearRecords() {
  order_.clear();
  row_of_.clear();
  list_.Clear();
}

// Fills order_ from the sort keys, or as the identity when unsorted, then fills row_of_ as its
// inverse. For example, order_ {2,0,1} gives row_of_ {1,2,0}, since row 0 shows record 2.
void RecordList::ComputeOrder(std::size_t count) {
  if (sort_.sorted()) {
    order_ = SortedOrder(SortKeys(sort_.column), sort_.direction);
  } else {
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }
  order_.resize(count);
  row_of_.assign(count, 0);
  for (std::size_t row = 0; row < count; ++row) {
    row_of_[order_[row]] = row;
  }
}

void RecordList::ColourRows() {
  list_.ClearColours();
  list_.ColourColumn(order_, time_column_,
                     [this](std::size_t record) { return RecordColour(record); });
}

// A row outside order_ comes back unchanged as a record number; RowOfRecord does the same for
// records past row_of_.
std::size_t RecordList::RecordOfRow(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < order_.size()
             ? order_[static_cast<std::size_t>(row)]
             : static_cast<std::size_t>(row);
}

int RecordList::RowOfRecord(std::size_t record) const {
  return static_cast<int>(record < row_of_.size() ? row_of_[record] : record);
}

std::string RecordList::CellText(int row, int column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= order_.size()) {
    return {};
  }
  return RecordCellText(RecordOfRow(row), column);
}

int RecordList::SelectedIndex() const {
  int row = list_.FocusedRow();
  if (row < 0 || !list_.IsRowSelected(row)) {
    row = list_.NextSelectedRow(-1);
  }
  return row < 0 ? -1 : static_cast<int>(RecordOfRow(row));
}

std::vector<std::size_t> RecordList::SelectedRecords() const {
  std::vector<std::size_t> records;
  records.reserve(SelectedCount());
  for (int row = list_.NextSelectedRow(-1); row >= 0; row = list_.NextSelectedRow(row)) {
    records.push_back(RecordOfRow(row));
  }
  // Sorting by record number gives stored order, whatever the view's sort.
  std::sort(records.begin(), records.end());
  return records;
}

std::size_t RecordList::SelectedCount() const {
  return list_.SelectedRowCount();
}

void RecordList::SelectAndShow(int record) {
  list_.SelectAndShow(record < 0 ? -1 : RowOfRecord(static_cast<std::size_t>(record)));
}

void RecordList::SelectAndShowRecords(std::span<const std::size_t> records) {
  if (records.empty()) {
    return;
  }
  const auto by_row = [this](std::size_t record) { return RowOfRecord(record); };
  // The last record in shown order is scrolled in first. SelectRecords then focuses and shows the
  // first, so the first is always visible and the last is too when both fit.
  const auto [first, last] = std::ranges::minmax(records, {}, by_row);
  ListView_EnsureVisible(hwnd(), RowOfRecord(last), FALSE);
  SelectRecords(records, first);
}

void RecordList::SelectAll() {
  list_.SelectAll();
}

void RecordList::SetSort(ListSort sort) {
  // Selection and focus are taken as records before sort_ changes, because afterwards the same
  // rows show other records.
  const std::vector<std::size_t> selected = SelectedRecords();
  const int focused = list_.FocusedRow();
  const std::optional<std::size_t> focused_record =
      focused < 0 ? std::nullopt : std::optional<std::size_t>(RecordOfRow(focused));
  sort_ = sort;
  // The header is drawn on its own; held, the list would not pass its new arrow on.
  ShowSortArrow();
  const ReportList::RedrawHold hold(list_);
  ComputeOrder(order_.size());
  ColourRows();
  SelectRecords(selected, focused_record);
}

void RecordList::SelectRecords(std::span<const std::size_t> records,
                               std::optional<std::size_t> focused) {
  list_.SelectAndShow(-1);
  // When as many records as rows are given, a single SelectAll stands in for one call per row.
  if (records.size() == order_.size() && !records.empty()) {
    list_.SelectAll();
  } else {
    for (const std::size_t record : records) {
      list_.SetRowSelected(RowOfRecord(record), true);
    }
  }
  if (focused) {
    list_.FocusAndShow(RowOfRecord(*focused));
  }
}

void RecordList::ShowSortArrow() {
  const HWND header = ListView_GetHeader(hwnd());
  const int columns = Header_GetItemCount(header);
  for (int column = 0; column < columns; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, column, &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (sort_.sorted() && column == sort_.column) {
      item.fmt |= sort_.direction == SortDirection::kAscending ? HDF_SORTUP : HDF_SORTDOWN;
    }
    Header_SetItem(header, column, &item);
  }
}

bool RecordList::OnNotify(NMHDR& header, LRESULT& result) {
  // PaintCell gets the first look at every notification. LVN_GETDISPINFOW is reported as handled
  // even for a row past order_, which then gets no text.
  if (list_.PaintCell(header, result)) {
    return true;
  }
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = *reinterpret_cast<NMLVDISPINFOW*>(&header);
      if (info.item.iItem >= 0 && static_cast<std::size_t>(info.item.iItem) < order_.size()) {
        const std::size_t record = RecordOfRow(info.item.iItem);
        ProvideCellText(info, RecordCellText(record, info.item.iSubItem));
        ProvideRowExtras(info, record);
      }
      return true;
    }
    case LVN_COLUMNCLICK:
      SetSort(NextSort(sort_, reinterpret_cast<const NMLISTVIEW&>(header).iSubItem));
      result = 0;
      return true;
    default:
      return false;
  }
}

void RecordList::ProvideRowExtras(NMLVDISPINFOW&, std::size_t) const {}

}  // namespace tarnwick
