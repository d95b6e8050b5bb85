// The main window's commands: the top row's controls, the menu items of the two lists
// and the lists' notifications. A menu item gets a case in OnMenuCommand that calls one
// member named after the command.
#include <windows.h>
#include <commctrl.h>

#include "accounts/account_rows.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "monitor/fee_statistics_win.h"
#include "servers/group_fees.h"
#include "servers/server_rows.h"
#include "store/group_file_name.h"
#include "store/key_wrap_win.h"
#include "store/record_members.h"
#include "store/settings_window_win.h"
#include "ui/clipboard_win.h"
#include "ui/popup_menu_win.h"

namespace tarnwick {

namespace {

// Balloon text for when the settings window's ShowModal returns false.
constexpr std::string_view kSettingsNotSaved = "设置保存失败，配置文件未写入!";

// Items that act on one server row; PrepareServerMenu greys all of them together when the server
// list has no selected row.
constexpr UINT kServerRowItems[] = {IDM_CONNECT_SERVER, IDM_MODIFY_SERVER, IDM_COPY_ADDRESS,
                                    IDM_DELETE_SERVER};
// The account counterpart of the server row items, greyed by PrepareAccountMenu when no account
// row is selected.
constexpr UINT kAccountRowItems[] = {IDM_CHANGE_ACCOUNT, IDM_DELETE_ACCOUNT};

}  // namespace

// A null control means the command came from a menu rather than a child control, so it goes to
// OnMenuCommand. The check box and the two colour controls only change how the lists look, so they
// are not held back by RefusedWhileStarting as the other controls are.
void MainWindow::OnCommand(WORD id, WORD code, HWND control) {
  if (control == nullptr) {
    if (!RefusedWhileStarting()) {
      OnMenuCommand(id);
    }
    return;
  }
  switch (id) {
    case IDC_GROUP_SELECTOR:
      // Only a finished change of selection reloads the list; the combo box's other notifications
      // are ignored.
      if (code == CBN_SELCHANGE && !RefusedWhileStarting()) {
        FillServerList();
      }
      break;
    case IDC_NEW_GROUP:
      if (!RefusedWhileStarting()) {
        CreateGroupCommand();
      }
      break;
    case IDC_FEE_STATISTICS:
      if (!RefusedWhileStarting()) {
        ShowFeeStatisticsCommand();
      }
      break;
    case IDC_PLAIN_DISPLAY:
      if (code == BN_CLICKED) {
        TogglePlainDisplay();
      }
      break;
    case IDC_BACK_COLOUR:
      // The colour control handles its own notification; only when it returns true do the lists
      // take the colours again.
      if (back_colour_.OnCommand(code)) {
        ApplyListColours();
      }
      break;
    case IDC_TEXT_COLOUR:
      if (text_colour_.OnCommand(code)) {
        ApplyListColours();
      }
      break;
    case IDC_SETTINGS:
      if (!RefusedWhileStarting()) {
        OpenSettingsWindow();
      }
      break;
    default:
      break;
  }
}

// Each menu id maps to exactly one command member; ids outside the cases are dropped unless they
// fall in the move-to-group range.
void MainWindow::OnMenuCommand(WORD id) {
  switch (id) {
    case IDM_CONNECT_SERVER:
      ConnectCommand();
      break;
    case IDM_ADD_SERVER:
      OpenEditorForAdd();
      break;
    case IDM_MODIFY_SERVER:
      OpenEditorForModify();
      break;
    case IDM_DELETE_SERVER:
      DeleteServerCommand();
      break;
    case IDM_COPY_ADDRESS:
      CopyServerAddress();
      break;
    case IDM_REFRESH_LIST:
      RefreshServerList();
      break;
    case IDM_IMPORT_SERVERS:
      OpenImportWindow({}, {});
      break;
    case IDM_RENAME_GROUP:
      RenameGroupCommand();
      break;
    case IDM_DELETE_GROUP:
      DeleteGroupCommand();
      break;
    case IDM_IMPORT_ACCOUNTS:
      ImportAccountsCommand();
      break;
    case IDM_EXPORT_ACCOUNTS:
      ExportAccountsCommand();
      break;
    case IDM_PASTE_SERVERS:
      OpenImportWindow(ClipboardText(window_).value_or(""), {});
      break;
    case IDM_EXPORT_SERVERS:
      OpenExportWindow();
      break;
    case IDM_ADD_ACCOUNT:
      AddAccountCommand();
      break;
    case IDM_CHANGE_ACCOUNT:
      ChangeAccountCommand();
      break;
    case IDM_DELETE_ACCOUNT:
      DeleteAccountCommand();
      break;
    case IDM_UNDO_SERVERS:
      UndoServersCommand();
      break;
    case IDM_RESTORE_SERVERS:
      RestoreServersCommand();
      break;
    case IDM_UNDO_ACCOUNTS:
      UndoAccountsCommand();
      break;
    case IDM_RESTORE_ACCOUNTS:
      RestoreAccountsCommand();
      break;
    case IDM_FIND:
      FindCommand();
      break;
    case IDM_FIND_NEXT:
      FindNextCommand();
      break;
    case IDM_SELECT_ALL:
      SelectAllCommand();
      break;
    default:
      if (id >= IDM_MOVE_TO_GROUP_FIRST && id <= IDM_MOVE_TO_GROUP_LAST) {
        // The offset from the first id is the argument, so IDM_MOVE_TO_GROUP_FIRST + 2 calls
        // MoveToGroupCommand(2).
        MoveToGroupCommand(id - IDM_MOVE_TO_GROUP_FIRST);
      }
      break;
  }
}

LRESULT MainWindow::OnNotify(NMHDR& header) {
  // A change of page tab shows the page at the tab control's new selection. Every other
  // notification is routed by the window that sent it.
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
    ShowPage(TabCtrl_GetCurSel(tabs_));
    return 0;
  }
  if (header.hwndFrom == server_list_.hwnd()) {
    return OnServerListNotify(header);
  }
  if (header.hwndFrom == account_list_.hwnd()) {
    return OnAccountListNotify(header);
  }
  return 0;
}

LRESULT MainWindow::OnServerListNotify(NMHDR& header) {
  // The list's own handler gets the notification first; when it takes it, its result is returned
  // and nothing below runs.
  if (LRESULT result = 0; server_list_.OnNotify(header, result)) {
    return result;
  }
  // The start-up check comes before the switch so that the balloon appears only for a right click
  // or a double click, not for every other notification.
  if ((header.code == NM_RCLICK || header.code == NM_DBLCLK) && RefusedWhileStarting()) {
    return 0;
  }
  switch (header.code) {
    case NM_RCLICK:
      PopUpAtPointer(PrepareServerMenu(), window_);
      break;
    case NM_DBLCLK:
      ConnectCommand();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT MainWindow::OnAccountListNotify(NMHDR& header) {
  if (LRESULT result = 0; account_list_.OnNotify(header, result)) {
    return result;
  }
  // The account list has no double-click action; only a right click opens its menu.
  switch (header.code) {
    case NM_RCLICK:
      if (!RefusedWhileStarting()) {
        PopUpAtPointer(PrepareAccountMenu(), window_);
      }
      break;
    default:
      break;
  }
  return 0;
}

HMENU MainWindow::PrepareServerMenu() {
  // Sub-menu 0 of menus_ is the server menu. The group items need a selected group, with an empty
  // name meaning none. Export needs at least one row, and undo follows CanUndoServers. The menu is
  // enabled afresh on each open, so no state carries over from a previous popup.
  const HMENU menu = EnableMenuItems(GetSubMenu(menus_.get(), 0), kServerRowItems,
                                     server_list_.SelectedIndex() >= 0);
  const UINT group_state = group_selector_.Selected().empty() ? MF_GRAYED : MF_ENABLED;
  EnableMenuItem(menu, IDM_IMPORT_SERVERS, MF_BYCOMMAND | group_state);
  EnableMenuItem(menu, IDM_RENAME_GROUP, MF_BYCOMMAND | group_state);
  EnableMenuItem(menu, IDM_DELETE_GROUP, MF_BYCOMMAND | group_state);
  EnableMenuItem(menu, IDM_EXPORT_SERVERS,
                 MF_BYCOMMAND | (server_list_.RowCount() == 0 ? MF_GRAYED : MF_ENABLED));
  FillMoveToGroupMenu(menu);
  const UINT undo[] = {IDM_UNDO_SERVERS};
  return EnableMenuItems(menu, undo, CanUndoServers());
}

HMENU MainWindow::PrepareAccountMenu() {
  // Sub-menu 1 is the account menu, enabled by the same rules as the server menu minus the group
  // items.
  const HMENU menu = EnableMenuItems(GetSubMenu(menus_.get(), 1), kAccountRowItems,
                                     account_list_.SelectedIndex() >= 0);
  EnableMenuItem(menu, IDM_EXPORT_ACCOUNTS,
                 MF_BYCOMMAND | (account_list_.RowCount() == 0 ? MF_GRAYED : MF_ENABLED));
  const UINT undo[] = {IDM_UNDO_ACCOUNTS};
  return EnableMenuItems(menu, undo, CanUndoAccounts());
}

bool MainWindow::RefusedWhileStarting() {
  // Once registers_shown_ is set this passes everything. Before that, each guarded command shows
  // kStillStartingNote and is dropped, not queued.
  if (registers_shown_) {
    return false;
  }
  ShowBalloon(kStillStartingNote);
  return true;
}

void MainWindow::ShowSaveFailure(SaveOutcome outcome) {
  // An outcome without its own message falls back to the general save-failed text.
  const std::string_view failure = SaveFailureMessage(outcome);
  ShowBalloon(failure.empty() ? kSaveFailedMessage : failure);
}

void MainWindow::TellIfBackupFailed() {
  // An empty notice means there is nothing to report, so no balloon is shown.
  if (const std::string notice = backup_notice_.AfterSave(LocalRegisterBackups());
      !notice.empty()) {
    ShowBalloon(notice);
  }
}

void MainWindow::FillGroupSelector() {
  // When Fill fails, the selector is left as Fill leaves it and only a balloon tells of it.
  if (!group_selector_.Fill(program_.directory)) {
    ShowBalloon(kGroupsNotListedNote);
  }
}

// Reloads the selected group's file and rebuilds the list and its counts.
void MainWindow::FillServerList(RowPlace place) {
  const std::string group = group_selector_.Selected();
  // Fill may return nothing; the status counts and the unreadable notice are then left as they
  // were.
  if (const auto load = server_list_.Fill(group, place)) {
    AfterServersShown(group, *load);
  }
}

void MainWindow::AfterServersShown(const std::string& group, RegisterLoad load) {
  SetStatusText(kStatusServers, ServerStatusText(server_list_.counts()));
  // The notice names the group's file, that is, the group name with kGroupFileEnding appended.
  TellIfUnreadable(group + std::string(kGroupFileEnding), load);
}

// Reloads the account file and rebuilds the list and its counts.
void MainWindow::FillAccountList(RowPlace place) {
  AfterAccountsShown(account_list_.Fill(place));
}

void MainWindow::AfterAccountsShown(RegisterLoad load) {
  SetStatusText(kStatusAccounts, AccountStatusText(account_list_.counts()));
  TellIfUnreadable(std::string(kAccountFileName), load);
}

// unreadable_notice_ decides from the file and its load whether there is anything to say; an empty
// notice shows nothing.
void MainWindow::TellIfUnreadable(const std::string& file, RegisterLoad load) {
  if (const std::string notice = unreadable_notice_.AfterLoad(file, load); !notice.empty()) {
    ShowBalloon(notice);
  }
}

void MainWindow::RenameGroupCommand() {
  const std::string group = group_selector_.Selected();
  if (group.empty()) {
    return;
  }
  // The selector is refilled before Select so that the renamed entry exists to be selected; the
  // list then loads that group.
  if (const auto renamed = RenameGroup(window_, program_.directory, group)) {
    FillGroupSelector();
    group_selector_.Select(*renamed);
    FillServerList();
  }
}

// The group goes with its servers; the group selector then shows the first group left.
void MainWindow::DeleteGroupCommand() {
  const std::string group = group_selector_.Selected();
  if (group.empty()) {
    return;
  }
  // The row count and the backups are handed over so that DeleteGroup can work with the servers
  // going with the group; nothing is refilled when it returns false.
  if (DeleteGroup(window_, program_.directory, group, server_list_.RowCount(),
                  LocalRegisterBackups())) {
    FillGroupSelector();
    FillServerList();
  }
}

void MainWindow::CreateGroupCommand() {
  // After a new group the selector is rebuilt from the folder, and the list shows whichever group
  // the selector then holds.
  if (CreateGroup(window_, program_.directory)) {
    FillGroupSelector();
    FillServerList();
  }
}

// The group on show under its name, every group, the accounts.
void MainWindow::ShowFeeStatisticsCommand() {
  const Clock& clock = *program_.clock;
  // A document without a loaded group gives an empty group name. The all-groups sum reads every
  // group file with the pass phrase.
  const std::string group = program_.documents.server_group().value_or("");
  const ServerFees servers{group,
                           SumFees(program_.documents.servers(), server_member::kExpiry, clock),
                           SumFeesOfAllGroups(program_.directory, program_.pass_phrase, clock)};
  ShowFeeStatistics(window_, servers,
                    SumFees(program_.documents.accounts(), account_member::kExpiry, clock));
}

// The "明" check box: addresses and ports of the servers, accounts and passwords of the
// accounts in clear or masked.
void MainWindow::TogglePlainDisplay() {
  // The state is read from the check box itself, so both lists always follow what the box shows.
  const bool plain = SendMessageW(plain_display_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  server_list_.SetPlainDisplay(plain);
  account_list_.SetPlainDisplay(plain);
}

// "功能设置" modally; the options in force follow the file each time the window reads it.
void MainWindow::OpenSettingsWindow() {
  // The key wrap is declared before the window and passed by address, so it outlives the window
  // that uses it.
  const SystemKeyWrap key_wrap;
  SettingsWindow window(
      program_.settings,
      [this](const ConnectionSettings& options) { program_.UseConnectionOptions(options); },
      MasterPasswordAccess{program_.data_key, program_.pass_phrase, &key_wrap});
  // A refused save shows a balloon and skips the backup check; only a window that returned true
  // leads to TellIfBackupFailed.
  if (!window.ShowModal(window_)) {
    ShowBalloon(kSettingsNotSaved);
    return;
  }
  TellIfBackupFailed();
}

}  // namespace tarnwick
