// The watch of the program directory: register files that another program changes (a
// sync tool, a second computer's copy) are read again and shown. A group file that
// appears or vanishes changes the group selector, the group on show and the account file
// are shown anew with the same record selected and the list scrolled as it was. The
// program's own saves are known byte for byte (Program::write_steps), so they are not
// read again. Changes come in bursts: the files are looked at once the folder has been
// quiet for a moment. The lists follow the folder also while an editor or another modal
// window is open: its changes name the records they act on (see seen_record.h). Only
// while a command holds the lists (see RegisterWatchHold) do the changes wait, and while
// a modal window is open the group on show stays on show when its file vanished, so that
// the window's next change asks what to do (see vanished_register.h).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// How long the folder must be quiet before the changed files are looked at ...
constexpr UINT kQuietMilliseconds = 200;
// ... or, while changes keep coming, how long after the first of them at the latest.
constexpr std::uint64_t kLongestWaitMilliseconds = 1000;
// While a command holds the lists, a changed file cannot be read or the group on show
// vanished under a modal window, the next try comes after this.
constexpr UINT kRetryMilliseconds = 500;
// A changed file that cannot be read this many times in a row is left as shown.
constexpr int kUnreadableTries = 20;

constexpr std::string_view kNotWatchedNote =
    "无法监视程序目录，其他程序对数据文件的修改需刷新列表后才能看到";

// Whether a modal window of the program is open over the main window.
bool ModalWindowOpen(HWND window) {
  return !IsWindowEnabled(window);
}

struct ModalSearch {
  HWND main;
  HWND found;
};

// A dialog of the thread, shown and enabled, owned by the main window or by a window it
// owns: the modal window the user works in.
BOOL CALLBACK MatchModalWindow(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<ModalSearch*>(lparam);
  wchar_t window_class[8] = {};
  GetClassNameW(window, window_class, 8);
  if (!IsWindowVisible(window) || !IsWindowEnabled(window) ||
      std::wstring_view(window_class) != L"#32770") {
    return TRUE;
  }
  for (HWND owner = GetWindow(window, GW_OWNER); owner != nullptr;
       owner = GetWindow(owner, GW_OWNER)) {
    if (owner == search->main) {
      search->found = window;
      return FALSE;
    }
  }
  return TRUE;
}

// The window a question goes over: the modal window open over the main window, else the
// main window.
HWND QuestionOwner(HWND main) {
  ModalSearch search{main, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchModalWindow, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr ? search.found : main;
}

}  // namespace

// Asked by a change of a register whose file vanished (see vanished_register.h), over the
// window the change was chosen in.
VanishedChoice MainWindow::AskWhenRegisterVanished(const VanishedRegister& vanished) {
  const std::wstring question = Widen(VanishedRegisterQuestion(vanished));
  const int answer =
      MessageBoxW(QuestionOwner(window_), question.c_str(), L"Tarnwick", MB_YESNO | MB_ICONWARNING);
  return answer == IDYES ? VanishedChoice::kWriteAsShown : VanishedChoice::kLeave;
}

void MainWindow::StartFolderWatch() {
  program_.documents.set_vanished_question(
      [this](const VanishedRegister& vanished) { return AskWhenRegisterVanished(vanished); });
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
  // The copies that were there before the start.
  SetTimer(window_, IDT_FOLDER_QUIET, kQuietMilliseconds, nullptr);
}

void MainWindow::StopFolderWatch() {
  program_.documents.set_vanished_question({});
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
  if (!registers_shown_ || watch.holds > 0) {
    SetTimer(window_, IDT_FOLDER_QUIET, kRetryMilliseconds, nullptr);
    return;
  }
  KillTimer(window_, IDT_FOLDER_QUIET);
  const RegisterChanges changes = std::exchange(watch.pending, RegisterChanges{});
  watch.pending_since.reset();
  RegisterChanges unread;
  RegisterChanges deferred;
  if (changes.TouchesGroupFiles() && !ListGroupsAgain()) {
    deferred.all = true;
  }
  TakeInGroupChanges(changes, unread);
  if (changes.TouchesAccounts() && !TakeInAccountChanges()) {
    unread.accounts = true;
  }
  if (!deferred.empty()) {
    watch.pending.Merge(deferred);
    SetTimer(window_, IDT_FOLDER_QUIET, kRetryMilliseconds, nullptr);
  }
  if (unread.empty()) {
    watch.unreadable_tries = 0;
  } else if (++watch.unreadable_tries < kUnreadableTries) {
    watch.pending.Merge(unread);
    watch.pending_since = GetTickCount64();
    SetTimer(window_, IDT_FOLDER_QUIET, kRetryMilliseconds, nullptr);
  }
  watch.copies_to_look_at = watch.copies_to_look_at || changes.TouchesGroupFiles();
  LookAtConflictCopies();
}

// The selected group stays selected while it is listed; when it is gone, the first group
// is shown, and the status bar says why. False when the group on show is gone while a
// modal window is open: the selector stays as it is until the window is closed.
bool MainWindow::ListGroupsAgain() {
  const std::optional<std::vector<std::string>> groups = ListGroupNames(program_.directory);
  if (!groups || *groups == group_selector_.Entries()) {
    return true;
  }
  const std::string shown = group_selector_.Selected();
  const bool gone = !shown.empty() && std::ranges::find(*groups, shown) == groups->end();
  if (gone && ModalWindowOpen(window_)) {
    return false;
  }
  group_selector_.Fill(groups);
  if (!group_selector_.Select(shown)) {
    FillServerList();
    if (gone) {
      ShowPassingNote(GroupVanishedNote(shown));
    }
  }
  return true;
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
        // A group on show whose file vanished under a modal window stays as shown.
        if (group == shown && std::filesystem::exists(*file)) {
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
  ShowPassingNote(GroupReadAgainNote(group_selector_.Selected()));
}

void MainWindow::ReloadAccounts() {
  const ListPlace place = AccountPlace(Refill::kReadAgain);
  FillAccountList(RowPlace::kKept);
  RestoreAccountPlace(place);
  ShowPassingNote(std::string(kAccountsReadAgainNote));
}

// The note takes the status bar's last part at once; the check timer gives it back to
// the expiry notice once the note has passed.
void MainWindow::ShowPassingNote(std::string text) {
  passing_note_.Show(std::move(text), GetTickCount64());
  SetStatusText(kStatusNotice, passing_note_.TextAt(GetTickCount64(), {}));
}

}  // namespace tarnwick
