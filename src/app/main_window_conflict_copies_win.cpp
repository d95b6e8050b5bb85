// The main window's offer of the conflict copies sync tools leave beside group files (see
// conflict_copy_name.h): looked at when start-up has shown the registers and whenever the
// watch saw group files change, never while a modal window is open. A copy that holds
// servers its group does not is offered for merging, those servers shown in the import
// window with the group as its target; once they are imported, or when the group holds
// them all already, the copy moves into 备份. A copy is offered once a run.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "connect/profile_password_win.h"
#include "servers/conflict_copy_servers.h"
#include "servers/groups.h"
#include "servers/server_import_win.h"
#include "store/group_file_name.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// While a modal window is open the copies are looked at after this.
constexpr UINT kCopiesRetryMilliseconds = 500;

}  // namespace

void MainWindow::LookAtConflictCopies() {
  RegisterWatch& watch = register_watch_;
  if (!watch.copies_to_look_at) {
    return;
  }
  if (!registers_shown_ || watch.holds > 0 || !IsWindowEnabled(window_)) {
    SetTimer(window_, IDT_FOLDER_QUIET, kCopiesRetryMilliseconds, nullptr);
    return;
  }
  watch.copies_to_look_at = false;
  for (const ConflictCopy& copy : ListConflictCopies(program_.directory)) {
    if (watch.copies_offered.insert(copy.copy).second && !OfferConflictCopy(copy)) {
      // Held by another program (the sync tool still writing it): the next change of the
      // folder looks again.
      watch.copies_offered.erase(copy.copy);
    }
  }
}

// False when the copy or its group could not be opened now.
bool MainWindow::OfferConflictCopy(const ConflictCopy& copy) {
  AccountDocument copy_reader(program_.directory, program_.pass_phrase);
  AccountDocument group_reader(program_.directory, program_.pass_phrase);
  const RegisterLoad copy_load = copy_reader.LoadServerGroup(copy.copy);
  const RegisterLoad group_load = group_reader.LoadServerGroup(copy.group);
  if (copy_load == RegisterLoad::kInUse || group_load == RegisterLoad::kInUse) {
    return false;
  }
  if (copy_load == RegisterLoad::kUnreadable) {
    ShowBalloon(ConflictCopyNotReadMessage(copy.copy));
    return true;
  }
  std::vector<ImportedServer> servers =
      ServersOnlyInCopy(copy_reader.servers(), group_reader.servers(), program_.data_key);
  if (servers.empty()) {
    if (MoveConflictCopyAside(copy)) {
      ShowPassingNote(ConflictCopyKeptNote(copy.copy, copy.group));
    }
    return true;
  }
  const std::wstring question = Widen(ConflictCopyQuestion(copy.copy, copy.group, servers.size()));
  if (MessageBoxW(window_, question.c_str(), L"合并冲突副本", MB_YESNO | MB_ICONQUESTION) ==
          IDYES &&
      MergeConflictCopy(copy.group, std::move(servers))) {
    MoveConflictCopyAside(copy);
  }
  return true;
}

// The servers shown in the import window with the group as its target; true when they
// were imported.
bool MainWindow::MergeConflictCopy(const std::string& group, std::vector<ImportedServer> servers) {
  const ServerImportServices services = ImportServicesFor(group);
  ServerImportWindow window(services, std::move(servers));
  return window.ShowModal(window_);
}

bool MainWindow::MoveConflictCopyAside(const ConflictCopy& copy) {
  const std::optional<std::filesystem::path> file = GroupFilePath(program_.directory, copy.copy);
  if (!file || !program_.documents.RemoveRegisterFile(*file)) {
    ShowBalloon(ConflictCopyNotMovedMessage(copy.copy));
    return false;
  }
  return true;
}

}  // namespace tarnwick
