// The main window's commands on the versions of the registers: "撤销" (Ctrl+Z on a list)
// takes back the last change of this run to the file the list shows and selects the
// records it brought back, "恢复..." opens the restore window and puts the version chosen
// there in place of its file.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "servers/groups.h"
#include "store/backup_name.h"
#include "store/backup_versions.h"
#include "store/group_file_name.h"
#include "store/register_undo.h"
#include "store/restore_choices.h"
#include "store/restore_window_win.h"

namespace tarnwick {

std::optional<std::filesystem::path> MainWindow::ShownGroupFile() const {
  return GroupFilePath(program_.directory, group_selector_.Selected());
}

bool MainWindow::CanUndoServers() const {
  const std::optional<std::filesystem::path> file = ShownGroupFile();
  return file && program_.documents.undo_history().CanUndo(*file);
}

bool MainWindow::CanUndoAccounts() const {
  return program_.documents.undo_history().CanUndo(program_.documents.AccountFilePath());
}

// Ctrl+Z on either list; true when the key was one.
bool MainWindow::OnUndoKey(const MSG& message) {
  const bool list = message.hwnd == server_list_.hwnd() || message.hwnd == account_list_.hwnd();
  if (message.message != WM_KEYDOWN || message.wParam != 'Z' || !list ||
      (GetKeyState(VK_CONTROL) & 0x8000) == 0 || (GetKeyState(VK_SHIFT) & 0x8000) != 0 ||
      (GetKeyState(VK_MENU) & 0x8000) != 0) {
    return false;
  }
  if (!RefusedWhileStarting()) {
    message.hwnd == server_list_.hwnd() ? UndoServersCommand() : UndoAccountsCommand();
  }
  return true;
}

void MainWindow::UndoServersCommand() {
  const std::string group = group_selector_.Selected();
  const std::optional<std::filesystem::path> file = ShownGroupFile();
  std::optional<JsonDocument> shown;
  if (file && program_.documents.server_group() == group) {
    shown = program_.documents.servers();
  }
  const UndoOutcome outcome =
      file ? UndoLastSave(program_.documents, *file) : UndoOutcome::kNothingToUndo;
  if (outcome != UndoOutcome::kUndone) {
    ShowBalloon(UndoMessage(outcome));
    return;
  }
  // A change that made the group's file is taken back by removing it.
  ListGroupsAgain();
  if (group_selector_.Selected() == group) {
    ReloadShownGroup();
    if (shown && program_.documents.server_group() == group) {
      server_list_.SelectAndShowRecords(RecordsNotIn(program_.documents.servers(), *shown));
    }
  }
  ShowBalloon(kUndoneMessage);
  TellIfBackupFailed();
}

void MainWindow::UndoAccountsCommand() {
  const JsonDocument shown = program_.documents.accounts();
  const UndoOutcome outcome =
      UndoLastSave(program_.documents, program_.documents.AccountFilePath());
  if (outcome != UndoOutcome::kUndone) {
    ShowBalloon(UndoMessage(outcome));
    return;
  }
  ReloadAccounts();
  account_list_.SelectAndShowRecords(RecordsNotIn(program_.documents.accounts(), shown));
  ShowBalloon(kUndoneMessage);
  TellIfBackupFailed();
}

// The groups listed now and those kept only in 备份, the group on show chosen first.
void MainWindow::RestoreServersCommand() {
  const std::vector<std::string> groups =
      ListGroupNames(program_.directory).value_or(group_selector_.Entries());
  std::vector<RestoreChoice> choices =
      GroupRestoreChoices(groups, ListBackupFolder(BackupFolder(program_.directory)));
  const std::string shown = group_selector_.Selected();
  const auto found = std::ranges::find(choices, shown, &RestoreChoice::group);
  const auto index = static_cast<std::size_t>(found == choices.end() ? 0 : found - choices.begin());
  RunRestoreWindow(std::move(choices), index);
}

void MainWindow::RestoreAccountsCommand() {
  RunRestoreWindow({AccountRestoreChoice()}, 0);
}

void MainWindow::RunRestoreWindow(std::vector<RestoreChoice> choices, std::size_t shown) {
  RestoreWindow window({program_.directory, program_.pass_phrase, std::move(choices), shown});
  const std::optional<ChosenVersion> chosen = window.ShowModal(window_);
  if (!chosen) {
    return;
  }
  const RestoreOutcome outcome =
      RestoreVersion(program_.documents, chosen->choice.file_name, chosen->version.path);
  if (outcome != RestoreOutcome::kRestored) {
    ShowBalloon(RestoreFailureMessage(outcome));
    return;
  }
  AfterRestore(chosen->choice);
  ShowBalloon("已恢复 " + DisplayTime(chosen->version.name) + " 保存的版本");
  TellIfBackupFailed();
}

// The list of the restored file shows it, a group restored after it was deleted is listed
// again and shown.
void MainWindow::AfterRestore(const RestoreChoice& restored) {
  if (restored.group.empty()) {
    ShowPage(kAccountPage);
    ReloadAccounts();
    return;
  }
  ShowPage(kServerPage);
  if (group_selector_.Selected() == restored.group) {
    ReloadShownGroup();
    return;
  }
  ListGroupsAgain();
  group_selector_.Select(restored.group);
  FillServerList();
}

}  // namespace tarnwick
