// The main window's commands on the server list: connecting, the server editor, copying
// an address, and the keys that move a server.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "connect/client_command.h"
#include "servers/server_commands.h"
#include "servers/server_editor_win.h"
#include "servers/server_rows.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/save_outcome.h"
#include "ui/clipboard_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr std::string_view kCopyFailedMessage = "复制失败，剪贴板正被其他程序使用!";
constexpr std::string_view kNoMoveWhileSortedNote = "排序时不能移动";
constexpr std::size_t kMostSessionsAtOnce = 10;

}  // namespace

std::optional<std::size_t> MainWindow::SelectedServer() const {
  const int row = server_list_.SelectedIndex();
  return row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row));
}

// "连接服务器" and a double click on the list: one session for each selected server, in
// the order the list shows them, and after a question no more than kMostSessionsAtOnce.
void MainWindow::ConnectCommand() {
  std::vector<std::size_t> records = SelectedServersInView();
  const std::optional<std::size_t> first =
      records.empty() ? std::nullopt : std::optional<std::size_t>(records.front());
  if (const auto refusal =
          SelectionRefusal(server_list_.RowCount(), first, kSelectServerToConnectMessage)) {
    ShowBalloon(*refusal);
    return;
  }
  // The rows chosen stay the ones connected to, whatever changes outside meanwhile.
  const RegisterWatchHold hold(register_watch_);
  if (records.size() > kMostSessionsAtOnce) {
    const std::wstring question =
        Widen("选中了 " + std::to_string(records.size()) + " 台服务器，一次最多连接 " +
              std::to_string(kMostSessionsAtOnce) + " 台。\n连接前 " +
              std::to_string(kMostSessionsAtOnce) + " 台？");
    if (MessageBoxW(window_, question.c_str(), L"Tarnwick", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return;
    }
    records.resize(kMostSessionsAtOnce);
  }
  for (const std::size_t record : records) {
    const ConnectRequest request{program_.documents.servers(),
                                 record,
                                 program_.data_key,
                                 program_.connection.options,
                                 ScreenResolution{program_.screen.width, program_.screen.height},
                                 program_.directory};
    if (const auto failure = client_launches_.Connect(request)) {
      ShowBalloon(*failure);
      return;
    }
  }
}

// The selected servers in the order the list shows them.
std::vector<std::size_t> MainWindow::SelectedServersInView() const {
  std::vector<std::size_t> records = server_list_.SelectedRecords();
  std::sort(records.begin(), records.end(), [this](std::size_t a, std::size_t b) {
    return server_list_.RowOfRecord(a) < server_list_.RowOfRecord(b);
  });
  return records;
}

void MainWindow::OpenEditorForAdd() {
  OpenServerEditor(std::nullopt);
}

void MainWindow::OpenEditorForModify() {
  const std::optional<std::size_t> row = SelectedServer();
  if (const auto refusal =
          SelectionRefusal(server_list_.RowCount(), row, kSelectServerToModifyMessage)) {
    ShowBalloon(*refusal);
    return;
  }
  OpenServerEditor(row);
}

// A server added is selected and shown; a server changed stays selected.
void MainWindow::OpenServerEditor(std::optional<std::size_t> index) {
  const ListPlace before = ServerPlace(index ? Refill::kChanged : Refill::kAdded);
  const ServerEditorServices services{
      program_.documents,
      program_.data_key,
      program_.data_key_stored,
      program_.ip_location,
      *program_.clock,
      [this, before](const ServerChangeResult& change) { AfterServersSaved(change, before); },
      [this](std::string_view text) { ShowBalloon(text); }};
  ServerEditor editor(services, index);
  editor.ShowModal(window_);
}

// The servers went to their file, or the document was read again from it: the list shows
// them, and the group selector lists the group "默认" when the save created it. After a
// save the file holds exactly the document's text, so the rows are built from the
// document instead of reading the file back, unless the selector shows another group than
// the one saved; a document read again is shown as its load found the file. Either way
// the place in the list is kept.
void MainWindow::AfterServersSaved(const ServerChangeResult& change, const ListPlace& before) {
  if (change.default_group_created) {
    FillGroupSelector();
  }
  const std::string group = group_selector_.Selected();
  if (!Saved(change.outcome) || group.empty() || program_.documents.server_group() != group) {
    FillServerList(RowPlace::kKept);
  } else {
    AfterServersShown(group, server_list_.ShowSaved());
  }
  RestoreServerPlace(before);
  TellIfBackupFailed();
}

// The list follows the file after a change, also after one that found the file changed
// by another program; what could not be saved is told.
void MainWindow::AfterServerChange(const ServerChangeResult& result, const ListPlace& before) {
  if (Saved(result.outcome) || ReadAgain(result.outcome)) {
    AfterServersSaved(result, before);
  }
  if (result.outcome == SaveOutcome::kMerged) {
    ShowBalloon(kMergedMessage);
  } else if (!Saved(result.outcome)) {
    ShowSaveFailure(result.outcome);
  }
}

// "复制IP": the stored address, also while the list shows masks.
void MainWindow::CopyServerAddress() {
  const std::optional<std::size_t> row = SelectedServer();
  if (!row) {
    return;
  }
  const std::string address =
      program_.documents.servers().GetText(RecordFieldPath(*row, server_member::kAddress));
  if (!CopyTextToClipboard(window_, address)) {
    ShowBalloon(kCopyFailedMessage);
  }
}

// Up or Down alone swaps the selected server with its neighbour and writes the group; the
// server stays selected, so the key walks it further. Nothing moves while the list is
// sorted (the balloon says why) or several servers are selected. True when the key was
// one that moves.
bool MainWindow::MoveServerCommand(UINT key, int modifiers) {
  const std::optional<std::size_t> row = SelectedServer();
  if (!IsMoveKey(static_cast<int>(key), modifiers) || !row) {
    return false;
  }
  if (server_list_.SelectedCount() > 1) {
    return true;
  }
  if (server_list_.sort().sorted()) {
    ShowBalloon(kNoMoveWhileSortedNote);
    return true;
  }
  const std::optional<std::size_t> target =
      MoveTarget(static_cast<int>(key), modifiers, row, server_list_.RowCount());
  if (!target) {
    return false;
  }
  const ListPlace before = ServerPlace(Refill::kChanged);
  const ServerChangeResult result = MoveServer(program_.documents, *row, *target);
  AfterServerChange(result, before);
  if (result.outcome == SaveOutcome::kSaved) {
    server_list_.SelectAndShow(static_cast<int>(*target));
  }
  return true;
}

}  // namespace tarnwick
