/*
 * Drives the main window's account list directly on Program's state. FillAccountList loads the
 * account file into the documents and rebuilds program.account_rows, the time-column colours and
 * the status counts. The list's display requests then read those rows back through
 * AccountListDisplayInfo. The mask setting is read per cell, so a change only needs a repaint.
 */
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
  // The control is set to zero rows before account_rows is replaced, so no display request can
  // index the rows while they are rebuilt.
  ResetRows(list, 0);
  window.account_colouring().ClearCellColours();
  program.documents.LoadAccountDocument();
  program.account_rows = BuildAccountRows(program.documents.accounts(), *program.clock);
  window.account_colouring().SetColumnColours(
      program.account_rows.rows, kAccountTimeColumn,
      [](const AccountRow& row) { return ExpiryCellColour(row.state); });
  // The new count is set only after the rows and colours are ready.
  ResetRows(list, program.account_rows.rows.size());
  window.SetStatusText(kStatusAccounts, AccountStatusText(program.account_rows.counts));
}

void ApplyAccountMask(MainWindow& window) {
  // Repainting is enough, because each cell asks PlainDisplay again when it is drawn.
  InvalidateRect(window.controls().account_list, nullptr, TRUE);
}

void AccountListDisplayInfo(MainWindow& window, NMLVDISPINFOW& info) {
  const std::vector<AccountRow>& rows = window.program().account_rows.rows;
  // A request outside the rows leaves info untouched.
  if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= rows.size()) {
    return;
  }
  ProvideCellText(info, AccountCellText(rows[static_cast<std::size_t>(info.item.iItem)],
                                        info.item.iSubItem, window.PlainDisplay()));
}

HMENU PrepareAccountMenu(MainWindow& window) {
  // These items stay disabled unless a row of the account list is selected.
  constexpr UINT kRowItems[] = {IDM_CHANGE_ACCOUNT, IDM_DELETE_ACCOUNT};
  return EnableForSelection(GetSubMenu(window.menus(), 1), window.controls().account_list,
                            kRowItems);
}

void ShowAccountMenu(MainWindow& window) {
  PopUpAtPointer(PrepareAccountMenu(window), window.hwnd());
}

}  // namespace tarnwick
