// "导入账号..." and "导出账号...": accounts brought in from a CSV file after the user saw
// what it holds, and written out as one.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/local_clock.h"
#include "store/account_document.h"
#include "store/save_outcome.h"
#include "ui/balloon_win.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

// What the account import and export use of the program.
struct AccountTransferServices {
  AccountDocument& documents;
  const std::string& data_key;
  bool data_key_stored;
  const Clock& clock;
  // After a save, and after a save that read the account file again.
  std::function<void(SaveOutcome)> refill;
  // The main window's balloon.
  std::function<void(std::string_view)> show_main_balloon;
  // Ask for the file to read, and for the file to write (a file name suggested); nullopt
  // when the user cancels.
  std::function<std::optional<std::filesystem::path>(HWND owner)> choose_file_to_read;
  std::function<std::optional<std::filesystem::path>(HWND owner, const std::wstring& suggested)>
      choose_file_to_write;
};

// Reads the chosen file, tells how many of its accounts are new, repeated or unreadable,
// and, when the user agrees, imports the new ones in one save. Every outcome is told.
void ImportAccountsFromFile(HWND owner, const AccountTransferServices& services);

// The window "导出账号": the accounts as CSV, passwords only when ticked after a warning.
class AccountExportWindow : private ModalDialog {
 public:
  explicit AccountExportWindow(const AccountTransferServices& services);
  ~AccountExportWindow();

  void ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { Export(); }
  bool OnCommand(int id, int code) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Export();
  void ShowExportBalloon(std::string_view text);

  const AccountTransferServices& services_;
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
