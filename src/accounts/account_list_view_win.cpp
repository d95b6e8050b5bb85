#include "accounts/account_list_view_win.h"

#include <utility>

#include "accounts/account_columns.h"
#include "monitor/expiry_cells.h"

namespace tarnwick {

AccountListView::AccountListView(AccountDocument& documents, const Clock& clock,
                                 const std::string& data_key)
    : documents_(documents), clock_(clock), data_key_(data_key) {}

bool AccountListView::Create(HWND parent, int id, UINT dpi) {
  return list_.Create(parent, id, kAccountColumns, dpi);
}

RegisterLoad AccountListView::Fill(RowPlace place) {
  Empty();
  LoadedAccounts loaded = LoadAccounts(documents_, clock_);
  ShowRows(std::move(loaded.rows), place);
  return loaded.load;
}

RegisterLoad AccountListView::Show(LoadedAccounts loaded) {
  ShowRows(std::move(loaded.rows), RowPlace::kFirstAtTop);
  return loaded.load;
}

RegisterLoad AccountListView::ShowSaved() {
  ShowRows(BuildAccountRows(documents_.accounts(), clock_), RowPlace::kKept);
  return RegisterLoad::kLoaded;
}

void AccountListView::ShowRows(AccountRows rows, RowPlace place) {
  Empty();
  rows_ = std::move(rows);
  list_.ColourColumn(rows_.rows, kAccountTimeColumn,
                     [](const AccountRow& row) { return ExpiryCellColour(row.state); });
  list_.ShowRows(rows_.rows.size(), place);
}

// No rows or colours of the list's own while the document is replaced; the control keeps
// its count until the new rows are shown (see ReportList::ShowRows).
void AccountListView::Empty() {
  list_.ClearColours();
  rows_ = AccountRows{};
  ++fill_generation_;
}

std::string AccountListView::CellText(int row, int column) const {
  if (row < 0) {
    return {};
  }
  return AccountCellText(documents_.accounts(), rows_, static_cast<std::size_t>(row), column,
                         plain_, data_key_);
}

void AccountListView::SetPlainDisplay(bool plain) {
  plain_ = plain;
  list_.RedrawAll();
}

bool AccountListView::OnNotify(NMHDR& header, LRESULT& result) {
  if (list_.PaintCell(header, result)) {
    return true;
  }
  if (header.code != LVN_GETDISPINFOW) {
    return false;
  }
  auto& info = *reinterpret_cast<NMLVDISPINFOW*>(&header);
  if (info.item.iItem >= 0 && static_cast<std::size_t>(info.item.iItem) < rows_.rows.size()) {
    ProvideCellText(info, CellText(info.item.iItem, info.item.iSubItem));
  }
  return true;
}

}  // namespace tarnwick
