// "导入账号..." and "导出账号..." through their windows, the files chosen by stand-ins for
// the system's file dialogs: an import asked for and stored, one declined, an export with
// and without passwords.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/account_resources.h"
#include "accounts/account_transfer.h"
#include "accounts/account_transfer_win.h"
#include "base/fixed_clock.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "ui/dialog_script.h"
#include "ui/register_fixture.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

// Key that Services hands to the transfer code, and the one the export test enciphers its password
// with.
const std::string kDataKey = "0123456789abcdefghij0123456789abcdefghij";
// 2024-05-03 15:30 as an automation date.
constexpr double kNow = 45415.0 + 15.5 / 24;

class AccountTransferTest : public ::testing::Test {
 protected:
  // Loads the account document from the scratch directory, so each test starts from what is on
  // disk there.
  AccountTransferTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase)) {
    documents_.LoadAccountDocument();
  }

  // Both file-choosing callbacks ignore the window and return file, so the import reads it and the
  // export writes it without a system dialog; refills are counted and the main balloon text is
  // kept for the checks.
  AccountTransferServices Services(const std::filesystem::path& file) {
    return {
        documents_,
        kDataKey,
        true,
        clock_,
        [this](SaveOutcome) { ++refills_; },
        [this](std::string_view message) { main_balloon_ = message; },
        [file](HWND) { return std::optional<std::filesystem::path>(file); },
        [file](HWND, const std::wstring&) { return std::optional<std::filesystem::path>(file); }};
  }
  std::vector<std::string> StoredAccounts() {
    // A fresh reader of the files on disk, so the result shows what was saved rather than what
    // documents_ holds in memory.
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadAccountDocument();
    std::vector<std::string> accounts;
    for (std::size_t i = 0; i < RecordCount(reader.accounts()); ++i) {
      accounts.push_back(reader.accounts().GetText(RecordFieldPath(i, "账号")));
    }
    return accounts;
  }

  ScratchDirectory directory_;
  AccountDocument documents_;
  FixedClock clock_{kNow};
  int refills_ = 0;
  std::string main_balloon_;
};

TEST_F(AccountTransferTest, AFileIsToldAskedForAndImportedInOneSave) {
  const std::filesystem::path file = directory_.path() / "in.csv";
  // A header, two new accounts, a repeat of a, and a row with no account: 2 to import, 1 repeat
  // and 1 unrecognised, as the question then says.
  ASSERT_TRUE(WriteFileAtomically(file, "账号,密码\r\na,pa\r\nb,pb\r\na,again\r\n,x\r\n"));
  const AccountTransferServices services = Services(file);
  std::string question;
  DialogScript declined(L"导入账号", {[&](HWND box) {
                          question = DialogText(box, 0xFFFF);  // the text of a message box
                          Click(box, IDNO);
                        }});
  ImportAccountsFromFile(nullptr, services);
  EXPECT_TRUE(declined.finished());
  // Answering no stores nothing.
  EXPECT_EQ(StoredAccounts(), std::vector<std::string>{});
  EXPECT_EQ(question, "导入 2 个新账号？\r\n重复的 1 个、无法识别的 1 个不导入。");

  DialogScript agreed(L"导入账号", {[](HWND box) { Click(box, IDYES); }});
  ImportAccountsFromFile(nullptr, services);
  EXPECT_TRUE(agreed.finished());
  EXPECT_EQ(StoredAccounts(), (std::vector<std::string>{"a", "b"}));
  // One refill for two accounts shows they were written in a single save.
  EXPECT_EQ(refills_, 1);
  EXPECT_EQ(main_balloon_, "已导入 2 个账号");
}

TEST_F(AccountTransferTest, TheExportLeavesPasswordsOutUnlessTickedAfterAWarning) {
  // The account goes only into the in-memory document, with its password enciphered.
  ASSERT_TRUE(documents_.accounts().Parse(R"([{"账号":"a","密码":")" +
                                          EncryptField("pa", kDataKey) + R"("}])"));
  const std::filesystem::path file = directory_.path() / "out.csv";
  const AccountTransferServices services = Services(file);
  {
    DialogScript script(L"导出账号", {[](HWND dialog) { Click(dialog, IDOK); }});
    AccountExportWindow(services).ShowModal(nullptr);
    EXPECT_TRUE(script.finished());
  }
  // Without the box ticked, the password column is written empty.
  EXPECT_EQ(ReadCsvAccounts(ReadWholeFile(file).value_or("")).accounts.at(0).password, "");
  EXPECT_EQ(main_balloon_, "已导出 1 个账号到 out.csv");
  {
    DialogScript script(
        L"导出账号", {[](HWND dialog) {
          SendDlgItemMessageW(dialog, IDC_ACCOUNT_EXPORT_PASSWORDS, BM_SETCHECK, BST_CHECKED, 0);
          Click(dialog, IDC_ACCOUNT_EXPORT_PASSWORDS);
          EXPECT_EQ(BalloonText(dialog), "导出的文件中密码是明文，任何拿到这个文件的人都能看到");
          Click(dialog, IDOK);
        }});
    AccountExportWindow(services).ShowModal(nullptr);
    EXPECT_TRUE(script.finished());
  }
  // Ticked, after the warning balloon, the password is written deciphered.
  EXPECT_EQ(ReadCsvAccounts(ReadWholeFile(file).value_or("")).accounts.at(0).password, "pa");
}

}  // namespace
}  // namespace tarnwick::test
