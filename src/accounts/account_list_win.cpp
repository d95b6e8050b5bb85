#include "accounts/account_list_win.h"

#include "accounts/account_rows.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "servers/server_rows.h"
#include "ui/list_view_win.h"

namespace tarnwick {

void FillAccountList(MainWindow& window) {
  Program& program = window.program();
  HWND list = window.controls().account_list;
  ResetRows(list, 0);
  window.account_colouring().ClearCellColours();
  program.documents.LoadAccountDocument();
  program.account_rows = BuildAccountRows(program.documents.accounts(), *program.clock);
  window.account_colouring().SetColumnColours(
      program.account_rows.rows, kAccountTimeColumn,
      [](const AccountRow& row) { return ExpiryCellColour(row.state); });
  ResetRows(list, program.account_rows.rows.size());
  window.SetStatusText(kStatusAccounts, AccountStatusText(program.account_rows.counts));
}

void ApplyAccountMask(MainWindow& window) {
  InvalidateRect(window.controls().account_list, nullptr, TRUE);
}

void AccountListDisplayInfo(MainWindow& window, NMLVDISPINFOW& info) {
  const std::vector<AccountRow>& rows = window.program().account_rows.rows;
  if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= rows.size()) {
    return;
  }
  ProvideCellText(info, AccountCellText(rows[static_cast<std::size_t>(info.item.iItem)],
                                        info.item.iSubItem, window.PlainDisplay()));
}

HMENU PrepareAccountMenu(MainWindow& window) {
  HMENU menu = GetSubMenu(window.menus(), 1);
  const UINT state = SelectedRow(window.controls().account_list) < 0 ? MF_GRAYED : MF_ENABLED;
  EnableMenuItem(menu, IDM_CHANGE_ACCOUNT, MF_BYCOMMAND | state);
  EnableMenuItem(menu, IDM_DELETE_ACCOUNT, MF_BYCOMMAND | state);
  return menu;
}

void ShowAccountMenu(MainWindow& window) {
  HMENU menu = PrepareAccountMenu(window);
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window.hwnd(), nullptr);
}

}  // namespace tarnwick
