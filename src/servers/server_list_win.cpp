/*
 * Free functions that keep the server list's state in the Program of a MainWindow rather than in a
 * list object. FillServerList clears the rows, colours and count, advances program.server_fill,
 * and then loads the selected group into the document. After the load it builds the rows and sets
 * the time-column colours, the row count and the status text. ServerListDisplayInfo answers the
 * virtual list's cell and icon requests from program.server_rows. The menu functions enable the
 * row items for the current selection.
 */
#include "servers/server_list_win.h"

#include "accounts/account_list_win.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "servers/group_selector_win.h"
#include "servers/server_rows.h"
#include "ui/list_view_win.h"

namespace tarnwick {

void SetUpServerList(MainWindow& window) {
  const int size = GetSystemMetricsForDpi(SM_CXSMICON, window.dpi());
  // Room for the two icons, in the order that makes offline index 0 and online index 1, matching
  // ProbeIcon.
  HIMAGELIST icons = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0);
  for (int id : {IDI_OFFLINE, IDI_ONLINE}) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
    ImageList_AddIcon(icons, icon);
    // The image list keeps its own copy of each icon.
    DestroyIcon(icon);
  }
  // The list view destroys its image lists with itself.
  ListView_SetImageList(window.controls().server_list, icons, LVSIL_SMALL);
}

void FillServerList(MainWindow& window) {
  Program& program = window.program();
  HWND list = window.controls().server_list;
  // Everything is reset before the selection is read, so with no group the list ends empty,
  // without colours and with cleared rows. server_fill is advanced even then.
  ResetRows(list, 0);
  window.server_colouring().ClearCellColours();
  program.server_rows = ServerRows{};
  ++program.server_fill;
  const std::string group = SelectedGroup(window);
  if (group.empty()) {
    return;
  }
  program.documents.LoadServerGroup(group);
  program.server_rows = BuildServerRows(program.documents.servers(), *program.clock);
  // Each row's time cell is coloured by its expiry state from the fill.
  window.server_colouring().SetColumnColours(
      program.server_rows.rows, kServerTimeColumn,
      [](const ServerRow& row) { return ExpiryCellColour(row.state); });
  // The count is set only after server_rows is rebuilt, so the list never asks for a row that does
  // not exist yet.
  ResetRows(list, program.server_rows.rows.size());
  window.SetStatusText(kStatusServers, ServerStatusText(program.server_rows.counts));
}

void TogglePlainDisplay(MainWindow& window) {
  // The whole server list is invalidated so that addresses and ports are redrawn masked or plain.
  // The account list follows the same setting.
  InvalidateRect(window.controls().server_list, nullptr, TRUE);
  ApplyAccountMask(window);
}

void ServerListDisplayInfo(MainWindow& window, NMLVDISPINFOW& info) {
  const std::vector<ServerRow>& rows = window.program().server_rows.rows;
  // Requests for items outside the rows are left unanswered.
  if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= rows.size()) {
    return;
  }
  const ServerRow& row = rows[static_cast<std::size_t>(info.item.iItem)];
  ProvideCellText(info, ServerCellText(row, info.item.iSubItem, window.PlainDisplay()));
  // The icon is given only for the first column and only when the list asks for an image.
  if ((info.item.mask & LVIF_IMAGE) != 0 && info.item.iSubItem == 0) {
    info.item.iImage = row.icon == ProbeIcon::kNone ? I_IMAGENONE : static_cast<int>(row.icon);
  }
}

HMENU PrepareServerMenu(MainWindow& window) {
  // The items that act on a row; they are enabled only when the server list has a selection.
  constexpr UINT kRowItems[] = {IDM_CONNECT_SERVER, IDM_MODIFY_SERVER, IDM_COPY_ADDRESS,
                                IDM_DELETE_SERVER};
  return EnableForSelection(GetSubMenu(window.menus(), 0), window.controls().server_list,
                            kRowItems);
}

void ShowServerMenu(MainWindow& window) {
  PopUpAtPointer(PrepareServerMenu(window), window.hwnd());
}

}  // namespace tarnwick
