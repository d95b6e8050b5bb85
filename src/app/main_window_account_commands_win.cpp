// The main window's commands on the account list: the account editor.
#include <windows.h>

#include "accounts/account_editor_win.h"
#include "accounts/account_form.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "store/save_outcome.h"

namespace tarnwick {

std::optional<std::size_t> MainWindow::SelectedAccount() const {
  const int row = account_list_.SelectedIndex();
  if (row < 0 || static_cast<std::size_t>(row) >= account_list_.RowCount()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(row);
}

void MainWindow::AddAccountCommand() {
  OpenAccountEditor(std::nullopt);
}

// Without a selected account the command does nothing.
void MainWindow::ChangeAccountCommand() {
  if (const std::optional<std::size_t> row = SelectedAccount()) {
    OpenAccountEditor(row);
  }
}

// An account added is selected and shown; an account changed stays selected.
void MainWindow::OpenAccountEditor(std::optional<std::size_t> index) {
  const ListPlace before = AccountPlace(index ? Refill::kChanged : Refill::kAdded);
  const AccountEditorServices services{
      program_.documents,
      program_.data_key,
      program_.data_key_stored,
      *program_.clock,
      [this, before](SaveOutcome outcome) { AfterAccountsSaved(outcome, before); },
      [this](std::string_view text) { ShowBalloon(text); }};
  AccountEditor editor(services, index);
  editor.ShowModal(window_);
}

// The list follows the file after a change that reached it, and after one that found the
// file changed by another program and read it again. After a save the file holds exactly
// the document's text, so the list is built from the document instead of reading the file
// back; a document read again is shown as its load found the file. Either way the place
// in the list is kept.
void MainWindow::AfterAccountsSaved(SaveOutcome outcome, const ListPlace& before) {
  if (Saved(outcome)) {
    AfterAccountsShown(account_list_.ShowSaved());
  } else {
    FillAccountList(RowPlace::kKept);
  }
  RestoreAccountPlace(before);
  TellIfBackupFailed();
}

}  // namespace tarnwick
