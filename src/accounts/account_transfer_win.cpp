/*
 * Runs the account import and the account export from the main window. The import asks for a file,
 * reads at most 20 MB of it, and plans which rows are new against the stored accounts. It then
 * asks the user with the counts, saves the new rows in one write, and reports the outcome in the
 * main window's balloon. The export window owns a Balloon from OnInit until WM_DESTROY, and on OK
 * it writes the CSV, closes and reports.
 */
#include "accounts/account_transfer_win.h"

#include <string>
#include <utility>

#include "accounts/account_resources.h"
#include "accounts/account_transfer.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr wchar_t kImportTitle[] = L"导入账号";
// The limit is checked against the file's size before reading, and passed to ReadWholeFile as
// well.
constexpr std::uintmax_t kMostFileBytes = std::uintmax_t{20} * 1024 * 1024;
constexpr std::string_view kPasswordsInClearWarning =
    "导出的文件中密码是明文，任何拿到这个文件的人都能看到";

void Tell(HWND owner, std::string_view text) {
  MessageBoxW(owner, Widen(text).c_str(), kImportTitle, MB_OK | MB_ICONINFORMATION);
}

// The accounts of the file, or why it cannot be read.
std::optional<ImportedAccounts> ReadAccountFile(HWND owner, const std::filesystem::path& file) {
  const std::string name = PathToUtf8(file.filename());
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // When the size cannot be found the check is passed over; the error then makes the file be
  // reported as unopenable below.
  if (!error && size > kMostFileBytes) {
    Tell(owner, "无法读取 " + name + ": 文件超过 20 MB");
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file, kMostFileBytes);
  if (error || !bytes) {
    Tell(owner, "无法读取 " + name + ": 文件打不开");
    return std::nullopt;
  }
  return ReadCsvAccounts(*bytes);
}

std::string Skipped(const AccountImportPlan& plan) {
  return "重复的 " + std::to_string(plan.duplicates) + " 个、无法识别的 " +
         std::to_string(plan.unreadable) + " 个不导入";
}

}  // namespace

void ImportAccountsFromFile(HWND owner, const AccountTransferServices& services) {
  const std::optional<std::filesystem::path> file = services.choose_file_to_read(owner);
  if (!file) {
    return;
  }
  std::optional<ImportedAccounts> read = ReadAccountFile(owner, *file);
  if (!read) {
    return;
  }
  // Taken before the accounts are moved out of read into the plan.
  const bool cut = read->cut;
  const AccountImportPlan plan =
      PlanAccountImport(std::move(read->accounts), services.documents.accounts());
  // Duplicates and unreadable rows are counted but never imported, so a file of only those ends
  // here with the counts shown.
  if (plan.to_import.empty()) {
    Tell(owner, "文件中没有可以导入的新账号（" + Skipped(plan) + "）");
    return;
  }
  std::string question =
      "导入 " + std::to_string(plan.to_import.size()) + " 个新账号？\r\n" + Skipped(plan) + "。";
  if (cut) {
    // The 100000 here is kMostImportedAccounts, the row limit at which ReadCsvAccounts sets cut.
    question += "\r\n文件超过 100000 行，其后的部分未读取。";
  }
  if (MessageBoxW(owner, Widen(question).c_str(), kImportTitle, MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return;
  }
  const SaveOutcome outcome = ImportAccounts(services.documents, plan.to_import, services.data_key,
                                             services.data_key_stored, services.clock);
  // A read-again outcome means the account file was read anew, so the list is filled again even
  // though the save itself failed.
  if (Saved(outcome) || ReadAgain(outcome)) {
    services.refill(outcome);
  }
  if (!Saved(outcome)) {
    const std::string_view failure = SaveFailureMessage(outcome);
    // An outcome with no message of its own falls back to the general save-failure text.
    services.show_main_balloon(failure.empty() ? kSaveFailedMessage : failure);
    return;
  }
  services.show_main_balloon("已导入 " + std::to_string(plan.to_import.size()) + " 个账号");
}

AccountExportWindow::AccountExportWindow(const AccountTransferServices& services)
    : services_(services) {}

AccountExportWindow::~AccountExportWindow() = default;

void AccountExportWindow::ShowModal(HWND owner) {
  RunModal(owner, IDD_ACCOUNT_EXPORT);
}

bool AccountExportWindow::OnInit() {
  balloon_ = std::make_unique<Balloon>(dialog());
  return true;
}

bool AccountExportWindow::OnCommand(int id, int code) {
  // The warning shows only when the box becomes ticked, not when it is cleared.
  if (id == IDC_ACCOUNT_EXPORT_PASSWORDS && code == BN_CLICKED &&
      IsDlgButtonChecked(dialog(), IDC_ACCOUNT_EXPORT_PASSWORDS) == BST_CHECKED) {
    ShowExportBalloon(kPasswordsInClearWarning);
  }
  // Every command from the checkbox counts as handled, whatever its notification code.
  return id == IDC_ACCOUNT_EXPORT_PASSWORDS;
}

INT_PTR AccountExportWindow::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_DESTROY) {
    // The balloon is released while the dialog window still exists; ShowExportBalloon then does
    // nothing for any later call.
    balloon_.reset();
  }
  return FALSE;
}

void AccountExportWindow::Export() {
  const std::optional<std::filesystem::path> file =
      services_.choose_file_to_write(dialog(), L"账号.csv");
  if (!file) {
    return;
  }
  const bool passwords = IsDlgButtonChecked(dialog(), IDC_ACCOUNT_EXPORT_PASSWORDS) == BST_CHECKED;
  const JsonDocument& accounts = services_.documents.accounts();
  if (!WriteFileAtomically(*file, ExportAccountsCsv(accounts, passwords, services_.data_key))) {
    // The dialog stays open on failure, so the user can pick another file and try again.
    ShowExportBalloon("导出失败，文件无法写入");
    return;
  }
  // The dialog closes before the main balloon shows, so the report appears over the main window.
  EndDialog(dialog(), IDOK);
  services_.show_main_balloon("已导出 " + std::to_string(RecordCount(accounts)) + " 个账号到 " +
                              PathToUtf8(file->filename()));
}

void AccountExportWindow::ShowExportBalloon(std::string_view text) {
  if (balloon_) {
    balloon_->Show(text);
  }
}

}  // namespace tarnwick
