// The main window's commands on several rows at once: select all, delete every selected
// server or account in one save (several only after a question), move the selected
// servers to another group, and the "移动到分组" submenu that lists the groups.
#include <windows.h>

#include <string>
#include <vector>

#include "accounts/account_form.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "servers/server_commands.h"
#include "servers/server_group_move.h"
#include "store/save_outcome.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr std::string_view kNoOtherGroup = "没有其他分组";

std::string ServersDeletedMessage(std::size_t count) {
  return count == 1 ? std::string(kServerDeletedMessage)
                    : "已删除 " + std::to_string(count) + " 台服务器";
}

// Deleting several rows asks first, No the default answer; one row is deleted at once
// (Ctrl+Z brings it back). True when the delete goes ahead.
bool AgreedToDelete(HWND owner, std::size_t count, const wchar_t* title, std::string_view what) {
  if (count <= 1) {
    return true;
  }
  const std::wstring question =
      Widen("删除选中的 " + std::to_string(count) + " " + std::string(what) + "？");
  return MessageBoxW(owner, question.c_str(), title, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) ==
         IDYES;
}

// The position of the first submenu of menu; -1 when it has none.
int SubmenuPosition(HMENU menu) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    if (GetSubMenu(menu, position) != nullptr) {
      return position;
    }
  }
  return -1;
}

}  // namespace

void MainWindow::SelectAllCommand() {
  (CurrentPage() == kServerPage ? static_cast<RecordList&>(server_list_)
                                : static_cast<RecordList&>(account_list_))
      .SelectAll();
}

// Deletes every selected server in one save; the row after them is selected.
void MainWindow::DeleteServerCommand() {
  // The rows read here stay what the file holds until the delete is done: an outside
  // change waits while the question is open.
  const RegisterWatchHold hold(register_watch_);
  const std::vector<std::size_t> records = server_list_.SelectedRecords();
  const std::optional<std::size_t> first =
      records.empty() ? std::nullopt : std::optional<std::size_t>(records.front());
  if (const auto refusal =
          SelectionRefusal(server_list_.RowCount(), first, kSelectServerToDeleteMessage)) {
    ShowBalloon(*refusal);
    return;
  }
  if (!AgreedToDelete(window_, records.size(), L"删除服务器", "台服务器")) {
    return;
  }
  const ListPlace before = ServerDeletePlace(records);
  const ServerChangeResult result = DeleteServers(program_.documents, records);
  AfterServerChange(result, before);
  if (Saved(result.outcome)) {
    ShowBalloon(result.outcome == SaveOutcome::kMerged ? std::string(kMergedMessage)
                                                       : ServersDeletedMessage(records.size()));
  }
}

// Deletes every selected account at once; the row after them is selected. Without one
// the command does nothing.
void MainWindow::DeleteAccountCommand() {
  const RegisterWatchHold hold(register_watch_);  // as for the servers
  const std::vector<std::size_t> records = account_list_.SelectedRecords();
  if (records.empty() || !AgreedToDelete(window_, records.size(), L"删除账号", "个账号")) {
    return;
  }
  const ListPlace before = AccountDeletePlace(records);
  const SaveOutcome outcome = DeleteAccounts(program_.documents, records);
  if (Saved(outcome) || ReadAgain(outcome)) {
    AfterAccountsSaved(outcome, before);
  }
  if (outcome == SaveOutcome::kMerged) {
    ShowBalloon(kMergedMessage);
  } else if (!Saved(outcome)) {
    ShowSaveFailure(outcome);
  }
}

// Lists the groups other than the one on show under "移动到分组", enabled while servers
// are selected.
void MainWindow::FillMoveToGroupMenu(HMENU server_menu) {
  const int position = SubmenuPosition(server_menu);
  if (position < 0) {
    return;
  }
  const HMENU targets = GetSubMenu(server_menu, position);
  while (GetMenuItemCount(targets) > 0) {
    DeleteMenu(targets, 0, MF_BYPOSITION);
  }
  move_targets_.clear();
  const std::string shown = group_selector_.Selected();
  for (std::string& group : group_selector_.Entries()) {
    if (group != shown &&
        move_targets_.size() <= IDM_MOVE_TO_GROUP_LAST - IDM_MOVE_TO_GROUP_FIRST) {
      AppendMenuW(targets, MF_STRING, IDM_MOVE_TO_GROUP_FIRST + move_targets_.size(),
                  Widen(group).c_str());
      move_targets_.push_back(std::move(group));
    }
  }
  if (move_targets_.empty()) {
    AppendMenuW(targets, MF_STRING | MF_GRAYED, IDM_MOVE_TO_GROUP_NONE,
                Widen(kNoOtherGroup).c_str());
  }
  const bool selected = server_list_.SelectedCount() > 0 && !shown.empty();
  EnableMenuItem(server_menu, static_cast<UINT>(position),
                 MF_BYPOSITION | (selected ? MF_ENABLED : MF_GRAYED));
}

// The selected servers go to the group the menu listed at target: written there first,
// then taken out of the group on show.
void MainWindow::MoveToGroupCommand(std::size_t target) {
  const std::vector<std::size_t> records = server_list_.SelectedRecords();
  if (target >= move_targets_.size() || records.empty()) {
    return;
  }
  const std::string group = move_targets_[target];
  const ListPlace before = ServerPlace(Refill::kChanged);
  const GroupMoveResult result = MoveServersToGroup(program_.documents, records, group);
  if (!Saved(result.target)) {
    ShowSaveFailure(result.target);
    return;
  }
  AfterServersSaved({result.source, false}, before);
  if (!Saved(result.source)) {
    const std::string_view failure = SaveFailureMessage(result.source);
    ShowBalloon("服务器已复制到分组“" + group + "”，但未能从本分组删除：" +
                std::string(failure.empty() ? kSaveFailedMessage : failure));
    return;
  }
  ShowBalloon("已将 " + std::to_string(records.size()) + " 台服务器移动到分组“" + group + "”");
}

}  // namespace tarnwick
