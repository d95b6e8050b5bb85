#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "accounts/account_editor_win.h"
#include "accounts/account_list_win.h"
#include "app/resource.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "ui/dialog_controls_win.h"
#include "ui/dialog_script.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

class AccountEditorTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::vector<std::string>>& accounts) {
    running_ = std::make_unique<RunningProgram>(directory_.path());
    std::vector<std::vector<std::string>> stored = accounts;
    for (auto& account : stored) {
      account[1] = EncryptField(account[1], running_->program().data_key);
    }
    WriteAccounts(directory_.path(), stored);
    FillAccountList(running_->window());
  }

  void Edit(std::optional<std::size_t> index, std::vector<DialogScript::Step> steps) {
    Program& program = running_->program();
    MainWindow& window = running_->window();
    const AccountEditorServices services{program.documents, program.data_key, *program.clock,
                                         [&window] { FillAccountList(window); }};
    DialogScript script(index ? L"修改" : L"添加", std::move(steps));
    AccountEditor(services, index).Run(running_->hwnd());
    EXPECT_TRUE(script.finished());
    closed_by_script_ = script.closed_by_script();
  }

  JsonDocument Stored() {
    AccountDocument reader(directory_.path(), running_->program().pass_phrase);
    reader.LoadAccountDocument();
    return reader.accounts();
  }
  std::string FileBytes() {
    return ReadWholeFile(directory_.path() / PathFromUtf8("账号.数据")).value_or("missing");
  }
  HWND AccountList() { return GetDlgItem(running_->hwnd(), IDC_ACCOUNT_LIST); }

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
  bool closed_by_script_ = false;
};

std::string Text(HWND dialog, int id) {
  return WindowText(GetDlgItem(dialog, id));
}

TEST_F(AccountEditorTest, AddTwiceInARowStaysOpenAndStoresBoth) {
  Start({});
  Edit(std::nullopt, {[&](HWND dialog) {
         EXPECT_EQ(Text(dialog, IDOK), "添加");
         EXPECT_EQ(FocusedControl(dialog), IDC_ACCOUNT_NAME);
         TypeText(dialog, IDC_ACCOUNT_NAME, L"邮箱");
         TypeText(dialog, IDC_ACCOUNT_PASSWORD, L"p@ss 1");
         TypeText(dialog, IDC_ACCOUNT_FEE, L"12");
         TypeText(dialog, IDC_ACCOUNT_REMARK, L"工作");
         TypeText(dialog, IDC_ACCOUNT_NOTES, L"第一行\r\n第二行");
         Click(dialog, IDOK);
         EXPECT_EQ(ListRows(AccountList()), 1);
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_NAME), "邮箱");
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
         Click(dialog, IDOK);
         EXPECT_EQ(ListRows(AccountList()), 2);
       }});
  EXPECT_TRUE(closed_by_script_);
  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(stored.GetText("[0]"), stored.GetText("[1]"));
  EXPECT_EQ(stored.GetText("[1].账号"), "邮箱");
  EXPECT_EQ(DecryptField(stored.GetText("[1].密码"), running_->program().data_key), "p@ss 1");
  EXPECT_EQ(stored.GetText("[1].时间"), "2024-05-03");
  EXPECT_EQ(stored.GetText("[1].记录"), "第一行\r\n第二行");
}

TEST_F(AccountEditorTest, ChangeShowsTheStoredAccountSavesAndCloses) {
  Start({{"a", "pa", "1", "ra", "2024-05-10", "na"}, {"b", "密码b", "2", "rb", "永久", "nb"}});
  Edit(1, {[&](HWND dialog) {
         EXPECT_EQ(WindowText(dialog), "修改");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_NAME), "b");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_PASSWORD), "密码b");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_FEE), "2");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_REMARK), "rb");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_NOTES), "nb");
         HWND password = GetDlgItem(dialog, IDC_ACCOUNT_PASSWORD);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');
         SendDlgItemMessageW(dialog, IDC_ACCOUNT_SHOW_PASSWORD, BM_CLICK, 0, 0);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), 0);
         EXPECT_EQ(BalloonText(dialog), "");
         TypeText(dialog, IDC_ACCOUNT_FEE, L"20");
         Click(dialog, IDOK);
       }});
  EXPECT_FALSE(closed_by_script_);
  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(stored.GetText("[1].费用"), "20");
  EXPECT_EQ(stored.GetText("[1].时间"), "永久");
  EXPECT_EQ(stored.GetText("[0].账号"), "a");
  EXPECT_EQ(ListCell(AccountList(), 1, 2), "20");
}

TEST_F(AccountEditorTest, AFailedSaveIsReportedAndEscClosesWithoutSaving) {
  Start({{"a", "pa", "1", "ra", "2024-05-10", "na"}});
  const std::string before = FileBytes();
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("账号.数据")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Edit(0, {[&](HWND dialog) {
         TypeText(dialog, IDC_ACCOUNT_NAME, L"新名字");
         Click(dialog, IDOK);
         EXPECT_EQ(BalloonText(dialog), "保存失败，数据未写入!");
         EXPECT_EQ(Text(dialog, IDC_ACCOUNT_NAME), "新名字");
         EXPECT_EQ(ListCell(AccountList(), 0, 3), "ra");
         CloseHandle(lock);
         PostKey(dialog, VK_ESCAPE);
       }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace tarnwick::test
