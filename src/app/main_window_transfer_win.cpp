// The main window's import and export of servers: the import window over the group on
// show and the lists after it, and the export window.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "accounts/account_transfer_win.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "connect/profile_password_win.h"
#include "servers/server_export_win.h"
#include "servers/server_import_win.h"
#include "ui/file_dialogs_win.h"

namespace tarnwick {

// What the import window uses, with group as its target; a save refills the lists as
// after any other save.
ServerImportServices MainWindow::ImportServicesFor(const std::string& group) {
  const ListPlace before = ServerPlace(Refill::kAdded);
  return {program_.documents,
          program_.pass_phrase,
          program_.data_key,
          program_.data_key_stored,
          program_.ip_location,
          *program_.clock,
          group,
          [this, before](const ServerChangeResult& change, const std::string& imported_to,
                         bool groups_created) {
            AfterServersImported(change, imported_to, groups_created, before);
          },
          [this](std::string_view message) { ShowBalloon(message); },
          UnprotectProfilePassword,
          UnprotectUserPassword};
}

void MainWindow::OpenImportWindow(std::string text, std::vector<std::filesystem::path> files) {
  const ServerImportServices services = ImportServicesFor(group_selector_.Selected());
  ServerImportWindow window(services, std::move(text), std::move(files));
  window.ShowModal(window_);
}

// New groups are listed; a group other than the one on show is shown, the group on show
// is refilled as after any save.
void MainWindow::AfterServersImported(const RegisterChangeResult& change, const std::string& group,
                                      bool groups_created, const ListPlace& before) {
  const std::string shown = group_selector_.Selected();
  if (groups_created) {
    FillGroupSelector();
    group_selector_.Select(shown);
  }
  if (group == shown) {
    AfterServersSaved(change, before);
    return;
  }
  FillGroupSelector();
  group_selector_.Select(group);
  FillServerList();
}

void MainWindow::OpenExportWindow() {
  const ServerExportServices services{program_.directory,
                                      program_.pass_phrase,
                                      program_.data_key,
                                      group_selector_.Selected(),
                                      [this](std::string_view message) { ShowBalloon(message); },
                                      ChooseCsvFileToWrite};
  ServerExportWindow window(services);
  window.ShowModal(window_);
}

void MainWindow::OnFilesDropped(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring file(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    file.resize(DragQueryFileW(drop, i, file.data(), static_cast<UINT>(file.size())));
    files.emplace_back(file);
  }
  DragFinish(drop);
  if (!files.empty() && !RefusedWhileStarting()) {
    OpenImportWindow({}, std::move(files));
  }
}

AccountTransferServices MainWindow::AccountTransfer() {
  const ListPlace before = AccountPlace(Refill::kAdded);
  return {program_.documents,
          program_.data_key,
          program_.data_key_stored,
          *program_.clock,
          [this, before](SaveOutcome outcome) { AfterAccountsSaved(outcome, before); },
          [this](std::string_view message) { ShowBalloon(message); },
          ChooseCsvFileToRead,
          ChooseCsvFileToWrite};
}

void MainWindow::ImportAccountsCommand() {
  ImportAccountsFromFile(window_, AccountTransfer());
}

void MainWindow::ExportAccountsCommand() {
  const AccountTransferServices services = AccountTransfer();
  AccountExportWindow window(services);
  window.ShowModal(window_);
}

}  // namespace tarnwick
