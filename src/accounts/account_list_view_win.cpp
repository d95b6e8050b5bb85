#include "accounts/account_list_view_win.h"

#include <utility>

#include "accounts/account_columns.h"
#include "monitor/expiry_cells.h"

namespace tarnwick {

AccountListView::AccountListView(AccountDocument& documents, const Clock& clock)
    : documents_(documents), clock_(clock) {}

bool AccountListView::Create(HWND parent, int id, UINT dpi) {
  return list_.Create(parent, id, kAccountColumns, dpi);
}

RegisterLoad AccountListView::Fill() {
  Empty();
  return Show(LoadAccounts(documents_, clock_));
}

RegisterLoad AccountListView::Show(LoadedAccounts loaded) {
  Empty();
  rows_ = std::move(loaded.rows);
  list_.ColourColumn(rows_.rows, kAccountTimeColumn,
                     [](const AccountRow& row) { return ExpiryCellColour(row.state); });
  list_.ShowRows(rows_.rows.size());
  return loaded.load;
}

// No rows while the document is replaced.
void AccountListView::Empty() {
  list_.Clear();
  rows_ = AccountRows{};
}

std::string AccountListView::CellText(int row, int column) const {
  if (row < 0) {
    return {};
  }
  return AccountCellText(documents_.accounts(), rows_, static_cast<std::size_t>(row), column,
                         plain_);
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
