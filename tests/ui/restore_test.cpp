// Undo and restore on the real windows: Ctrl+Z and "撤销" take back the run's last
// changes byte for byte, and refuse when the file was changed outside; the restore
// window "恢复" lists the versions kept in 备份 and puts the chosen one in place, also
// for a group whose file is gone.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/resource.h"
#include "store/backup_versions.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Three servers. Field 3 is the password that Start enciphers, and field 4 is the remark shown in
// list column 5. The restore window lists these records as address:port user.
const Records kServers = {{"10.0.0.1", "3389", "u1", "p1", "一"},
                          {"10.0.0.2", "3390", "u2", "p2", "二"},
                          {"10.0.0.3", "3391", "u3", "p3", "三"}};
// Accounts whose name, field 0, is what the restore window lists as a changed record.
const Records kAccounts = {{"甲", "", "", "a"}, {"乙", "", "", "b"}};

class RestoreTest : public RegisterTest {
 protected:
  MainWindow& Window() { return running_->window(); }
  // MF_BYCOMMAND means item is a command id, not a position. Callers pass the menu from
  // PrepareServerMenu or PrepareAccountMenu, so the test sees the state the menu is about to show.
  bool Grayed(HMENU menu, UINT item) {
    return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  // Ctrl+Z on the list, through the main window's keyboard handling; sent to the list
  // itself, so that a window of another test taking the activation does not matter.
  void PressUndo(HWND list) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    PostMessageW(list, WM_KEYDOWN, 'Z', 1);
    PumpThroughMainWindow(Window());
    // For the key-up, bits 30 and 31 are set.
    PostMessageW(list, WM_KEYUP, 'Z', 1 | (3u << 30));
    PumpThroughMainWindow(Window());
    SetKeyboardState(keys);
  }
  // The balloon check stops the test if the delete asked for something or was refused. Reading the
  // balloon also hides it, so the next balloon check sees only a new one.
  void DeleteServer(int row) {
    Select(ServerList(), row);
    Command(IDM_DELETE_SERVER);
    ASSERT_EQ(MainBalloon(), "删除服务器成功！");
  }
  std::vector<BackupVersion> Versions(std::string_view file_name) const {
    // The kept versions of file_name, in the order ListVersions gives; the tests find kept[0] to
    // be the newest.
    return ListVersions(directory_.path(), file_name);
  }
  std::filesystem::path GroupFile(std::string_view group) const {
    return directory_.path() / PathFromUtf8(std::string(group) + ".分组");
  }
};

// Reads one column of every row, top to bottom.
std::vector<std::string> ListColumn(HWND list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < ListRows(list); ++row) {
    texts.push_back(ListCell(list, row, column));
  }
  return texts;
}

TEST_F(RestoreTest, CtrlZTakesBackEachDeleteOfTheRunByteForByte) {
  Start(kServers, kAccounts);
  const std::string original = GroupBytes();
  EXPECT_TRUE(Grayed(Window().PrepareServerMenu(), IDM_UNDO_SERVERS)) << "nothing changed yet";
  // Deletes 二 first and then 一, so two changes are on the server history.
  DeleteServer(1);
  const std::string after_first = GroupBytes();
  DeleteServer(0);
  EXPECT_EQ(ListRows(ServerList()), 1);
  EXPECT_FALSE(Grayed(Window().PrepareServerMenu(), IDM_UNDO_SERVERS));

  Select(ServerList(), 0);
  // Takes back only the last delete, of 一: the bytes match after_first, and the restored record is
  // selected at row 0.
  PressUndo(ServerList());
  EXPECT_EQ(MainBalloon(), "已撤销上一次修改");
  EXPECT_EQ(GroupBytes(), after_first);
  EXPECT_EQ(ListColumn(ServerList(), 5), (std::vector<std::string>{"一", "三"}));
  EXPECT_EQ(ListView_GetSelectedCount(ServerList()), 1u);
  EXPECT_EQ(ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED), 0) << "一, brought back";
  // The second undo reaches the bytes at Start, with 二 back at row 1.
  PressUndo(ServerList());
  EXPECT_EQ(GroupBytes(), original);
  EXPECT_EQ(ListColumn(ServerList(), 5), (std::vector<std::string>{"一", "二", "三"}));
  EXPECT_EQ(ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED), 1) << "二, brought back";
  EXPECT_TRUE(StatusBarText(Window(), kStatusServers).starts_with("服务器[总数:3 "));
  // The history is empty again, so a third undo is refused and the file stays as it is.
  EXPECT_TRUE(Grayed(Window().PrepareServerMenu(), IDM_UNDO_SERVERS));
  PressUndo(ServerList());
  EXPECT_EQ(MainBalloon(), "没有可以撤销的修改");
  EXPECT_EQ(GroupBytes(), original);

  // The account list has its own history, through its menu as through the key.
  const std::string accounts = AccountBytes();
  // The server deletes above gave the account list no undo.
  EXPECT_TRUE(Grayed(Window().PrepareAccountMenu(), IDM_UNDO_ACCOUNTS));
  Select(AccountList(), 0);
  Command(IDM_DELETE_ACCOUNT);
  ASSERT_EQ(ListRows(AccountList()), 1);
  EXPECT_FALSE(Grayed(Window().PrepareAccountMenu(), IDM_UNDO_ACCOUNTS));
  // The account delete does not feed the server history.
  EXPECT_TRUE(Grayed(Window().PrepareServerMenu(), IDM_UNDO_SERVERS));
  Command(IDM_UNDO_ACCOUNTS);
  EXPECT_EQ(AccountBytes(), accounts);
  EXPECT_EQ(ListRows(AccountList()), 2);
}

TEST_F(RestoreTest, UndoIsRefusedWhenTheFileWasChangedOutsideSince) {
  Start(kServers);
  DeleteServer(0);
  // Written while the program runs, after its own delete.
  WriteGroup(directory_.path(), "g", {kServers[2]});
  const std::string outside = GroupBytes();
  Command(IDM_UNDO_SERVERS);
  EXPECT_EQ(MainBalloon(), "文件已被其他程序修改，无法撤销");
  // The refused undo leaves the outside version untouched.
  EXPECT_EQ(GroupBytes(), outside);
}

TEST_F(RestoreTest, AVersionChosenInTheRestoreWindowTakesThePlaceOfTheGroupFile) {
  Start(kServers);
  const std::string original = GroupBytes();
  // Two deletes, each keeping the file it replaces as a version.
  DeleteServer(0);
  DeleteServer(0);
  const std::string current = GroupBytes();
  std::string versions_shown;
  std::future<std::string> confirmation;
  CommandWithDialog(
      IDM_RESTORE_SERVERS, L"恢复",
      {[&](HWND dialog) {
         EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE_LABEL), "分组：");
         EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE), "g");
         HWND versions = GetDlgItem(dialog, IDC_RESTORE_VERSIONS);
         EXPECT_EQ(FocusedControl(dialog), IDC_RESTORE_VERSIONS);
         // Column 1 counts records, newest first: 2 after the first delete, 3 at Start. Against
         // the current single record, restoring them adds 1 and 2.
         ASSERT_EQ(ListRows(versions), 2);
         EXPECT_EQ(ListColumn(versions, 1), (std::vector<std::string>{"2", "3"}));
         EXPECT_EQ(ListColumn(versions, 2), (std::vector<std::string>{"+1 −0 ~0", "+2 −0 ~0"}));
         // Column 0 of the row about to be chosen, by which the confirmation and the balloon name
         // the version.
         versions_shown = ListCell(versions, 1, 0);
         Select(versions, 1);
       },
       [&](HWND dialog) {
         HWND changes = GetDlgItem(dialog, IDC_RESTORE_CHANGES);
         EXPECT_EQ(ListColumn(changes, 0), (std::vector<std::string>{"添加", "添加"}));
         EXPECT_EQ(ListColumn(changes, 1),
                   (std::vector<std::string>{"10.0.0.1:3389 u1", "10.0.0.2:3390 u2"}));
         // Armed before Enter, since the confirmation box opens while the restore window is still
         // handling the key.
         confirmation = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
         PostKey(dialog, VK_RETURN);
       }});
  EXPECT_FALSE(closed_by_script_) << "Enter restores and closes the window";
  ASSERT_TRUE(confirmation.valid());
  EXPECT_NE(confirmation.get().find(versions_shown), std::string::npos) << "names the version";
  EXPECT_EQ(MainBalloon(), "已恢复 " + versions_shown + " 保存的版本");
  EXPECT_EQ(GroupBytes(), original);
  EXPECT_EQ(ListColumn(ServerList(), 5), (std::vector<std::string>{"一", "二", "三"}));
  const std::vector<BackupVersion> kept = Versions("g.分组");
  // The two earlier versions plus the file just replaced.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(ReadWholeFile(kept[0].path), current) << "the file replaced is kept as a version";
  // The restore is a change of the run like any other.
  Command(IDM_UNDO_SERVERS);
  EXPECT_EQ(GroupBytes(), current);
}

TEST_F(RestoreTest, AGroupWhoseFileIsGoneIsChosenAndRestoredAndListedAgain) {
  Start(kServers, {},
        [this](Program&, MainWindow&) { WriteGroup(directory_.path(), "h", {kServers[0]}); });
  const std::string original = GroupBytes();
  // This delete keeps a version of "g" for the restore window to offer.
  DeleteServer(2);
  std::filesystem::remove(GroupFile("g"));
  // Waits until the file removal shows in the main window's group selector.
  ASSERT_TRUE(PumpUntil(
      [&] { return Window().group_selector().Entries() == std::vector<std::string>{"h"}; }));
  std::future<std::string> confirmation;
  CommandWithDialog(IDM_RESTORE_SERVERS, L"恢复",
                    {[&](HWND dialog) {
                       HWND selector = GetDlgItem(dialog, IDC_RESTORE_FILE);
                       // "h" is on show, and the removed "g" is still offered as the second entry.
                       ASSERT_EQ(SendMessageW(selector, CB_GETCOUNT, 0, 0), 2);
                       EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE), "h") << "the group on show";
                       // "h" has no kept versions, so there is nothing to restore and OK is
                       // disabled.
                       EXPECT_EQ(ListRows(GetDlgItem(dialog, IDC_RESTORE_VERSIONS)), 0);
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                       SelectComboItem(dialog, IDC_RESTORE_FILE, 1);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE), "g（已删除）");
                       HWND versions = GetDlgItem(dialog, IDC_RESTORE_VERSIONS);
                       ASSERT_EQ(ListRows(versions), 1);
                       // The only version has 3 records and the file is gone, so restoring it adds
                       // 3.
                       EXPECT_EQ(ListCell(versions, 0, 2), "+3 −0 ~0");
                       confirmation = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
                       Click(dialog, IDOK);
                     }});
  ASSERT_TRUE(confirmation.valid());
  EXPECT_NE(confirmation.get().find("g（已删除）"), std::string::npos);
  EXPECT_EQ(GroupBytes(), original);
  // The restored group is listed again, selected, and its three servers are shown.
  EXPECT_EQ(Window().group_selector().Entries(), (std::vector<std::string>{"g", "h"}));
  EXPECT_EQ(Window().group_selector().Selected(), "g");
  EXPECT_EQ(ListRows(ServerList()), 3);
}

// Versions planted in 备份: the records of g in another order, and two of them in another
// order with the third gone. The window tells the order apart from "no change".
TEST_F(RestoreTest, AVersionThatDiffersInTheOrderOfItsRecordsSaysSo) {
  Start(kServers, {}, [this](Program&, MainWindow&) {
    const std::filesystem::path folder = BackupFolder(directory_.path());
    std::filesystem::create_directory(folder);
    // Passwords enciphered as the program stores them, so that only the order differs.
    const auto plant = [&](std::string_view stamp, Records servers) {
      for (auto& server : servers) {
        server[3] = EncryptField(server[3], kDataKey);
      }
      WriteGroup(folder, "planted", servers);
      std::filesystem::rename(folder / PathFromUtf8("planted.分组"),
                              folder / PathFromUtf8("g.分组." + std::string(stamp)));
    };
    // The same three records in another order.
    plant("20240101-080000-000", {kServers[2], kServers[0], kServers[1]});
    plant("20240102-080000-000", {kServers[1], kServers[0]});
  });
  const std::string current = GroupBytes();
  CommandWithDialog(IDM_RESTORE_SERVERS, L"恢复",
                    {[&](HWND dialog) {
                       HWND versions = GetDlgItem(dialog, IDC_RESTORE_VERSIONS);
                       ASSERT_EQ(ListRows(versions), 2);
                       // Newest first: the two-record version removes one and also differs in
                       // order; the other differs in order only.
                       EXPECT_EQ(ListColumn(versions, 2),
                                 (std::vector<std::string>{"+0 −1 ~0 顺序不同", "顺序不同"}));
                       EXPECT_EQ(DialogText(dialog, IDC_RESTORE_CHANGES_LABEL),
                                 "恢复此版本将改变的记录（顺序也不同）：");
                       EXPECT_EQ(ListColumn(GetDlgItem(dialog, IDC_RESTORE_CHANGES), 1),
                                 std::vector<std::string>{"10.0.0.3:3391 u3"});
                       // Choosing the order-only version changes the label, and the changes list
                       // is empty.
                       Select(versions, 1);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(DialogText(dialog, IDC_RESTORE_CHANGES_LABEL),
                                 "顺序不同：恢复此版本只改变记录的顺序");
                       EXPECT_EQ(ListRows(GetDlgItem(dialog, IDC_RESTORE_CHANGES)), 0);
                       PostKey(dialog, VK_ESCAPE);
                     }});
  // Escape closed the window itself, and the file was left as it was.
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(GroupBytes(), current);
}

TEST_F(RestoreTest, TheAccountFilesWindowClosesWithEscAndChangesNothing) {
  Start({}, kAccounts);
  Select(AccountList(), 0);
  Command(IDM_DELETE_ACCOUNT);
  const std::string accounts = AccountBytes();
  CommandWithDialog(IDM_RESTORE_ACCOUNTS, L"恢复", {[&](HWND dialog) {
                      EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE_LABEL), "文件：");
                      EXPECT_EQ(DialogText(dialog, IDC_RESTORE_FILE), "账号.数据");
                      // The accounts have a single file, so the file selector is disabled.
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_RESTORE_FILE)));
                      HWND versions = GetDlgItem(dialog, IDC_RESTORE_VERSIONS);
                      ASSERT_EQ(ListRows(versions), 1);
                      EXPECT_EQ(ListCell(versions, 0, 1), "2");
                      // The one version is the file before the delete of 甲: 2 records, and
                      // restoring it adds 1.
                      EXPECT_EQ(ListCell(versions, 0, 2), "+1 −0 ~0");
                      EXPECT_EQ(ListColumn(GetDlgItem(dialog, IDC_RESTORE_CHANGES), 1),
                                std::vector<std::string>{"甲"});
                      PostKey(dialog, VK_ESCAPE);
                    }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(AccountBytes(), accounts);
  // Closing with Esc leaves both the file and the list as the delete left them.
  EXPECT_EQ(ListRows(AccountList()), 1);
}

}  // namespace
}  // namespace tarnwick::test
