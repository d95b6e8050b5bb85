// The watch of the program directory: register files that another program changes (a
// sync tool, a second computer's copy) are read again and shown. A group file that
// appears or vanishes changes the group selector, the group on show and the account file
// are shown anew with the same record selected and the list scrolled as it was. The
// program's own saves are known byte for byte (Program::write_steps), so they are not
// read again. Changes come in bursts: the files are looked at once the folder has been
// quiet for a moment, and not while a modal window works on the registers as shown.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "servers/groups.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

// How long the folder must be quiet before the changed files are looked at ...
constexpr UINT kQuietMilliseconds = 200;
// ... or, while changes keep coming, how long after the first of them at the latest.
constexpr std::uint64_t kLongestWaitMilliseconds = 1000;
// While a modal window is open or a changed file cannot be read, the next try comes
// after this.
constexpr UINT kRetryMilliseconds = 500;
// A changed file that cannot be read this many times in a row is left as shown.
constexpr int kUnreadableTries = 20;

constexpr std::string_view kNotWatchedNote =
    "无法监视程序目录，其他程序对数据文件的修改需刷新列表后才能看到";

}  // namespace

void MainWindow::StartFolderWatch() {
  const HWND window = window_;
  RegisterChangeInbox& inbox = register_watch_.inbox;
  // On the watch thread: the window is only posted to.
  const bool watching = register_watch_.folder.Start(
      program_.directory, [&inbox, window](const FolderChanges& changes) {
        if (inbox.Add(RegisterChangesOf(changes.names, changes.lost))) {
          PostMessageW(window, kFolderChangedMessage, 0, 0);
        }
      });
  if (!watching) {
    ShowBalloon(kNotWatchedNote);
  }
}

void MainWindow::StopFolderWatch() {
  register_watch_.folder.Stop();
  KillTimer(window_, IDT_FOLDER_QUIET);
}

// Each change starts the quiet time anew, until the first pending one waited its longest,
// and gives files that could not be read their tries anew.
void MainWindow::OnFolderChanged() {
  RegisterWatch& watch = register_watch_;
  const RegisterChanges changes = watch.inbox.Take();
  if (changes.empty()) {
    return;
  }
  watch.pending.Merge(changes);
  watch.unreadable_tries = 0;
  const std::uint64_t now = GetTickCount64();
  if (!watch.pending_since) {
    watch.pending_since = now;
  }
  if (now - *watch.pending_since < kLongestWaitMilliseconds) {
    SetTimer(window_, IDT_FOLDER_QUIET, kQuietMilliseconds, nullptr);
  }
}

void MainWindow::OnFolderQuiet() {
  RegisterWatch& watch = register_watch_;
  // A modal window (an editor, a message box) works on the registers as shown.
  if (!registers_shown_ || !IsWindowEnabled(window_)) {
    SetTimer(window_, IDT_FOLDER_QUIET, kRetryMilliseconds, nullptr);
    return;
  }
  KillTimer(window_, IDT_FOLDER_QUIET);
  const RegisterChanges changes = std::exchange(watch.pending, RegisterChanges{});
  watch.pending_since.reset();
  RegisterChanges unread;
  if (changes.TouchesGroupFiles()) {
    ListGroupsAgain();
  }
  TakeInGroupChanges(changes, unread);
  if (changes.TouchesAccounts() && !TakeInAccountChanges()) {
    unread.accounts = true;
  }
  if (unread.empty()) {
    watch.unreadable_tries = 0;
  } else if (++watch.unreadable_tries < kUnreadableTries) {
    watch.pending.Merge(unread);
    watch.pending_since = GetTickCount64();
    SetTimer(window_, IDT_FOLDER_QUIET, kRetryMilliseconds, nullptr);
  }
}

// The selected group stays selected while it is listed; when it is gone, the first group
// is shown.
void MainWindow::ListGroupsAgain() {
  const std::optional<std::vector<std::string>> groups = ListGroupNames(program_.directory);
  if (!groups || *groups == group_selector_.Entries()) {
    return;
  }
  const std::string shown = group_selector_.Selected();
  group_selector_.Fill(groups);
  if (!group_selector_.Select(shown)) {
    FillServerList();
  }
}

// Every changed group file is looked at, so that what is known of it stays up to date
// when it is shown later; the group on show is read again when it changed.
void MainWindow::TakeInGroupChanges(const RegisterChanges& changes, RegisterChanges& unread) {
  const std::string shown = group_selector_.Selected();
  std::set<std::string> groups = changes.groups;
  if (changes.all && !shown.empty()) {
    groups.insert(shown);
  }
  for (const std::string& group : groups) {
    const std::optional<std::filesystem::path> file = GroupFilePath(program_.directory, group);
    if (!file) {
      continue;
    }
    switch (program_.known_files.CheckFile(*file)) {
      case KnownFiles::Check::kChanged:
        if (group == shown) {
          ReloadShownGroup();
        }
        break;
      case KnownFiles::Check::kUnreadable:
        unread.groups.insert(group);
        break;
      case KnownFiles::Check::kSame:
        break;
    }
  }
}

// False when the account file could not be read now.
bool MainWindow::TakeInAccountChanges() {
  switch (program_.known_files.CheckFile(program_.documents.AccountFilePath())) {
    case KnownFiles::Check::kChanged:
      ReloadAccounts();
      return true;
    case KnownFiles::Check::kUnreadable:
      return false;
    case KnownFiles::Check::kSame:
      return true;
  }
  return true;
}

void MainWindow::ReloadShownGroup() {
  RefreshServerList();
}

void MainWindow::ReloadAccounts() {
  const ListPlace place = AccountPlace(Refill::kReadAgain);
  FillAccountList(RowPlace::kKept);
  RestoreAccountPlace(place);
}

}  // namespace tarnwick
