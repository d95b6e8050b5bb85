/*
 * Drives the account editor through the main window's account commands: two additions from one
 * open dialog, a change to a stored account, a save that fails on a locked file, deletion down to
 * an empty store, and the plain display of passwords. Checks inside a step run while the dialog is
 * open; checks after Edit see the list and the stored file once it has closed.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

class AccountEditorTest : public RegisterTest {
 protected:
  // Opens the editor through the account menu (index: "修改账号" on that row) and runs
  // the steps in it.
  void Edit(std::optional<int> index, std::vector<DialogScript::Step> steps) {
    // With an index the row is selected first, because the change command works on the selected
    // account; without one the add command opens an empty editor.
    if (index) {
      Select(AccountList(), *index);
      CommandWithDialog(IDM_CHANGE_ACCOUNT, L"修改", std::move(steps));
    } else {
      CommandWithDialog(IDM_ADD_ACCOUNT, L"添加", std::move(steps));
    }
  }
};

TEST_F(AccountEditorTest, AddTwiceInARowStaysOpenAndStoresBoth) {
  Start({}, {});
  Edit(std::nullopt, {[&](HWND dialog) {
         EXPECT_EQ(DialogText(dialog, IDOK), "添加");
         EXPECT_EQ(FocusedControl(dialog), IDC_ACCOUNT_NAME);
         TypeText(dialog, IDC_ACCOUNT_NAME, L"邮箱");
         TypeText(dialog, IDC_ACCOUNT_PASSWORD, L"p@ss 1");
         TypeText(dialog, IDC_ACCOUNT_FEE, L"12");
         TypeText(dialog, IDC_ACCOUNT_REMARK, L"工作");
         TypeText(dialog, IDC_ACCOUNT_NOTES, L"第一行\r\n第二行");
         Click(dialog, IDOK);
         // After OK the account is already in the list, yet the dialog stays open with its fields
         // kept and OK enabled, so a second OK adds another account.
         EXPECT_EQ(ListRows(AccountList()), 1);
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_NAME), "邮箱");
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
         Click(dialog, IDOK);
         EXPECT_EQ(ListRows(AccountList()), 2);
       }});
  // The add dialog was still open when the steps ended, so the script closed it.
  EXPECT_TRUE(closed_by_script_);
  const JsonDocument stored = StoredAccounts();
  ASSERT_EQ(RecordCount(stored), 2u);
  // Both records were saved from the same fields, so they are identical.
  EXPECT_EQ(stored.GetText("[0]"), stored.GetText("[1]"));
  EXPECT_EQ(stored.GetText("[1].账号"), "邮箱");
  // The password is stored enciphered; DecryptField with the data key gives back the typed text.
  EXPECT_EQ(DecryptField(stored.GetText("[1].密码"), kDataKey), "p@ss 1");
  EXPECT_EQ(stored.GetText("[1].时间"), "2024-05-03");
  EXPECT_EQ(stored.GetText("[1].记录"), "第一行\r\n第二行");
}

TEST_F(AccountEditorTest, ChangeShowsTheStoredAccountSavesAndCloses) {
  Start({}, {{"a", "pa", "1", "ra", "2024-05-10", "na"}, {"b", "密码b", "2", "rb", "永久", "nb"}});
  Edit(1, {[&](HWND dialog) {
         EXPECT_EQ(WindowText(dialog), "修改");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_NAME), "b");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_PASSWORD), "密码b");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_FEE), "2");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_REMARK), "rb");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_NOTES), "nb");
         HWND password = GetDlgItem(dialog, IDC_ACCOUNT_PASSWORD);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');
         SendDlgItemMessageW(dialog, IDC_ACCOUNT_SHOW_PASSWORD, BM_CLICK, 0, 0);
         // Ticking the show-password box sets the password character to 0, which shows the text.
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), 0);
         EXPECT_EQ(BalloonText(dialog), "");
         TypeText(dialog, IDC_ACCOUNT_FEE, L"20");
         Click(dialog, IDOK);
       }});
  // This time OK itself closed the dialog.
  EXPECT_FALSE(closed_by_script_);
  const JsonDocument stored = StoredAccounts();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(stored.GetText("[1].费用"), "20");
  // The change leaves the stored 时间 value as it was.
  EXPECT_EQ(stored.GetText("[1].时间"), "永久");
  EXPECT_EQ(stored.GetText("[0].账号"), "a");
  EXPECT_EQ(ListCell(AccountList(), 1, 2), "20");
}

TEST_F(AccountEditorTest, AFailedSaveIsReportedAndEscClosesWithoutSaving) {
  Start({}, {{"a", "pa", "1", "ra", "2024-05-10", "na"}});
  const std::string before = AccountBytes();
  // Opened with read sharing only, so every write to the file fails while this handle is open.
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("账号.数据")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Edit(0, {[&](HWND dialog) {
         TypeText(dialog, IDC_ACCOUNT_NAME, L"新名字");
         Click(dialog, IDOK);
         EXPECT_EQ(BalloonText(dialog), "保存失败，数据未写入!");
         EXPECT_EQ(DialogText(dialog, IDC_ACCOUNT_NAME), "新名字");
         // The failed save leaves the remark column, column 3, showing the old value.
         EXPECT_EQ(ListCell(AccountList(), 0, 3), "ra");
         // The lock is dropped before Esc, so a save on closing would have changed the bytes; the
         // check below shows they did not change.
         CloseHandle(lock);
         PostKey(dialog, VK_ESCAPE);
       }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(AccountBytes(), before);
}

TEST_F(AccountEditorTest, DeleteDownToTheEmptyObjectThenAddAgain) {
  Start({}, {{"a", "pa", "1", "ra", "2024-05-10", "na"}, {"b", "pb", "2", "rb", "2024-05-10", ""}});
  // Without a selected account, changing and deleting do nothing and say nothing.
  const std::string before = AccountBytes();
  Select(AccountList(), -1);
  // A script with no steps, for a 修改 dialog that must not appear.
  DialogScript no_editor(L"修改", {});
  Command(IDM_CHANGE_ACCOUNT);
  Command(IDM_DELETE_ACCOUNT);
  EXPECT_FALSE(no_editor.finished());
  EXPECT_EQ(MainBalloon(), "");
  EXPECT_EQ(AccountBytes(), before);

  Select(AccountList(), 0);
  Command(IDM_DELETE_ACCOUNT);
  ASSERT_EQ(ListRows(AccountList()), 1);
  EXPECT_EQ(ListCell(AccountList(), 0, 3), "rb");
  Select(AccountList(), 0);
  Command(IDM_DELETE_ACCOUNT);
  EXPECT_EQ(ListRows(AccountList()), 0);
  // Deleting the last account leaves an empty JSON object, not an empty file.
  EXPECT_EQ(AccountBytes(), "{}");
  EXPECT_EQ(StatusBarText(running_->window(), 2), "账号[总数:0 续费:0 停用:0]");

  Edit(std::nullopt, {[](HWND dialog) {
         TypeText(dialog, IDC_ACCOUNT_NAME, L"c");
         Click(dialog, IDOK);
       }});
  EXPECT_EQ(ListRows(AccountList()), 1);
  EXPECT_EQ(StoredAccounts().GetText("[0].账号"), "c");
}

TEST_F(AccountEditorTest, PlainDisplayShowsThePasswordDeciphered) {
  Start({}, {{"mail@example.com", "口令 1", "12", "", "", ""}});
  HWND box = GetDlgItem(running_->hwnd(), IDC_PLAIN_DISPLAY);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  Click(running_->hwnd(), IDC_PLAIN_DISPLAY);
  // Column 1 shows the deciphered password only while the box is checked; unchecked, it shows ten
  // asterisks for a four-character password, so the mask does not give away the length.
  EXPECT_EQ(ListCell(AccountList(), 0, 1), "口令 1");
  SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
  Click(running_->hwnd(), IDC_PLAIN_DISPLAY);
  EXPECT_EQ(ListCell(AccountList(), 0, 1), "**********");
}

}  // namespace
}  // namespace tarnwick::test
