#include "accounts/account_list_view_win.h"

#include <utility>

#include "accounts/account_columns.h"
#include "accounts/account_sort.h"
#include "monitor/expiry_cells.h"
#include "ui/locale_sort_key_win.h"

namespace tarnwick {

AccountListView::AccountListView(AccountDocument& documents, const Clock& clock,
                                 const std::string& data_key)
    : RecordList(kAccountTimeColumn), documents_(documents), clock_(clock), data_key_(data_key) {}

bool AccountListView::Create(HWND parent, int id, UINT dpi) {
  return CreateList(parent, id, kAccountColumns, dpi);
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
  ShowRecords(rows_.rows.size(), place);
}

// No rows or colours of the list's own while the document is replaced; the control keeps
// its count until the new rows are shown (see ReportList::ShowRows).
void AccountListView::Empty() {
  ClearColours();
  rows_ = AccountRows{};
  ++fill_generation_;
}

std::string AccountListView::RecordCellText(std::size_t record, int column) const {
  return AccountCellText(documents_.accounts(), rows_, record, column, plain_, data_key_);
}

std::optional<CellColour> AccountListView::RecordColour(std::size_t record) const {
  return record < rows_.rows.size() ? ExpiryCellColour(rows_.rows[record].state) : std::nullopt;
}

std::vector<SortKey> AccountListView::SortKeys(int column) const {
  return AccountSortKeys(documents_.accounts(), rows_, column, plain_, data_key_, LocaleSortKey);
}

// Account and password sort as shown: a list sorted by them is sorted again.
void AccountListView::SetPlainDisplay(bool plain) {
  plain_ = plain;
  if (sort().sorted() &&
      (sort().column == kAccountNameColumn || sort().column == kAccountPasswordColumn)) {
    SetSort(sort());
  }
  list().RedrawAll();
}

}  // namespace tarnwick
