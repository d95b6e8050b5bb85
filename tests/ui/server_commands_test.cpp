/*
 * Drives the main window's server list through menu commands, keys, mouse messages and its pop-up
 * menus. After each action it checks the balloon text, the list rows and the stored group file.
 * Each test starts the window over eight-field rows and acts on the list that ServerList returns.
 * It then compares the addresses read back from the file with what the list shows. GroupBytes
 * snapshots taken before a refused action prove the file was left untouched. Client launches are
 * seen through ClientStandIn and dialogs through DialogScript, which is created before the command
 * that should open its window.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/resource.h"
#include "fixtures/eventually.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "store/settings_file.h"
#include "ui/client_stand_in.h"
#include "ui/gdi_win.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// The fields are in stored order: address, port, user, password, remark, location, expiry date,
// fee. The remarks differ in letter case and blanks, so search and profile naming have something
// to tell apart.
std::vector<std::vector<std::string>> ThreeServers() {
  return {{"10.0.0.1", "3389", "u1", "p1", "web", "", "2024-05-13", ""},
          {"10.0.0.2", "3390", "u2", "p2", "数据库 ABC", "", "2024-05-13", ""},
          {"10.0.0.3", "3391", "u3", "p3", "abc 二号", "", "2024-05-13", ""}};
}

class ServerListCommandsTest : public RegisterTest {
 protected:
  // Reads the addresses back from the stored group in record order, so moves and deletions are
  // checked against the file and not the list, whose address column may be masked.
  std::vector<std::string> StoredAddresses() {
    const JsonDocument servers = StoredServers();
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(servers); ++i) {
      addresses.push_back(servers.GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }
  // Column 0 of every row as shown, which is the masked text unless plain display is on.
  std::vector<std::string> ListedAddresses() {
    std::vector<std::string> addresses;
    for (int row = 0; row < ListRows(ServerList()); ++row) {
      addresses.push_back(ListCell(ServerList(), row, 0));
    }
    return addresses;
  }
  // Index of the first selected row, or -1 when none is selected.
  int SelectedRow() { return ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED); }
  // Presses (or releases) a key on the list with the modifiers held.
  void Key(UINT key, bool pressed, std::initializer_list<int> held = {}) {
    // A high bit in a key's byte marks it as down, so anything reading the keyboard state while
    // the message is handled sees the held modifiers.
    BYTE state[256] = {};
    for (const int modifier : held) {
      state[modifier] = 0x80;
    }
    SetKeyboardState(state);
    // Key-down carries a repeat count of 1. Key-up also sets the previous-state and transition
    // bits, as for a real release.
    SendMessageW(ServerList(), pressed ? WM_KEYDOWN : WM_KEYUP, key, pressed ? 1 : 0xC0000001);
    BYTE none[256] = {};
    // Clearing the state afterwards keeps the modifiers from leaking into later keys and tests.
    SetKeyboardState(none);
  }
  // Double-clicks the list at the middle of row (below the last row for -1).
  void DoubleClick(int row) {
    RECT bounds{};
    if (row >= 0) {
      ListView_GetItemRect(ServerList(), row, &bounds, LVIR_BOUNDS);
    } else {
      // For -1 the point ends up two pixels above the bottom of the client area (e.g. bottom 300
      // gives y 298), which lies below the rows when they don't fill the list.
      GetClientRect(ServerList(), &bounds);
      bounds.top = bounds.bottom - 4;
    }
    // x 20 lies inside the first column, and y is the middle of the chosen bounds.
    const LPARAM point = MAKELPARAM(20, (bounds.top + bounds.bottom) / 2);
    // Sends the down, up, double-click, up sequence that a real double-click produces.
    SendMessageW(ServerList(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(ServerList(), WM_LBUTTONUP, 0, point);
    SendMessageW(ServerList(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageW(ServerList(), WM_LBUTTONUP, 0, point);
  }
  bool PlainDisplay(bool plain) {
    // The box is checked before it is clicked, so whatever handles the click reads the wanted
    // state. The method returns its argument.
    SendDlgItemMessageW(running_->hwnd(), IDC_PLAIN_DISPLAY, BM_SETCHECK,
                        plain ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(running_->hwnd(), IDC_PLAIN_DISPLAY);
    return plain;
  }
};

TEST_F(ServerListCommandsTest, CommandsOnTheSelectionSayWhyTheyCannotRun) {
  // With no servers, every row command and a double-click on blank space report an empty list.
  Start({});
  struct Case {
    UINT command;
    std::string message;
  };
  const std::vector<Case> empty = {{IDM_CONNECT_SERVER, "服务器列表是空的!"},
                                   {IDM_MODIFY_SERVER, "服务器列表是空的!"},
                                   {IDM_DELETE_SERVER, "服务器列表是空的!"}};
  for (const Case& c : empty) {
    Command(c.command);
    EXPECT_EQ(MainBalloon(), c.message);
  }
  DoubleClick(-1);
  EXPECT_EQ(MainBalloon(), "服务器列表是空的!");

  // Closes the first window before starting another one over three servers.
  running_.reset();
  Start(ThreeServers());
  const std::string before = GroupBytes();
  const std::vector<Case> unselected = {{IDM_CONNECT_SERVER, "请选择要连接的服务器！"},
                                        {IDM_MODIFY_SERVER, "请选中要修改的服务器！"},
                                        {IDM_DELETE_SERVER, "请选择要删除的服务器！"}};
  for (const Case& c : unselected) {
    // Watches for the editor; it must stay unfinished, proving that no editor opened without a
    // selection.
    DialogScript no_editor(L"修改", {});
    Command(c.command);
    EXPECT_EQ(MainBalloon(), c.message);
    EXPECT_FALSE(no_editor.finished());
  }
  Select(ServerList(), 1);
  // A click below the rows clears the selection, so the double-click asks for a server and writes
  // nothing.
  DoubleClick(-1);
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_EQ(MainBalloon(), "请选择要连接的服务器！");
  EXPECT_EQ(GroupBytes(), before);
}

TEST_F(ServerListCommandsTest, MenuEnablesTheRowItemsOnlyWithASelection) {
  Start(ThreeServers());
  // Checks both without a selection (-1) and with row 2 selected.
  for (const int row : {-1, 2}) {
    Select(ServerList(), row);
    HMENU menu = running_->window().PrepareServerMenu();
    // Row items are grey only without a selection, while add and refresh are never grey.
    const UINT row_state = row < 0 ? MF_GRAYED : 0;
    for (const UINT item :
         {IDM_CONNECT_SERVER, IDM_MODIFY_SERVER, IDM_DELETE_SERVER, IDM_COPY_ADDRESS}) {
      EXPECT_EQ(GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED, row_state) << item;
    }
    for (const UINT item : {IDM_ADD_SERVER, IDM_REFRESH_LIST}) {
      EXPECT_EQ(GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED, 0u) << item;
    }
  }
}

TEST_F(ServerListCommandsTest, DeleteTheMiddleServerThenDownToNone) {
  Start(ThreeServers());
  Select(ServerList(), 1);
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(MainBalloon(), "删除服务器成功！");
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.3"}));
  EXPECT_EQ(ListRows(ServerList()), 2);
  EXPECT_EQ(ListCell(ServerList(), 1, 5), "abc 二号");
  // Deletes the first row twice, so the count falls from 2 to 1 to 0.
  for (int left = 1; left >= 0; --left) {
    Select(ServerList(), 0);
    Command(IDM_DELETE_SERVER);
    EXPECT_EQ(ListRows(ServerList()), left);
  }
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{});
  EXPECT_EQ(StatusBarText(running_->window(), 1), "服务器[总数:0 续费:0 停用:0]");
}

// A change shows the rows the file holds and keeps the rows in view where they were; a
// refresh reads the group anew and keeps them too.
TEST_F(ServerListCommandsTest, AChangeAndARefreshKeepTheRowsInView) {
  std::vector<std::vector<std::string>> servers;
  // Server i has address 10.0.1.i and remark 备注 i, so a row's content tells which server it holds.
  // Two hundred rows are enough to scroll.
  for (int i = 0; i < 200; ++i) {
    servers.push_back({"10.0.1." + std::to_string(i), "3389", "u", "p", "备注 " + std::to_string(i),
                       "", "2024-05-13", ""});
  }
  Start(servers);
  ListView_EnsureVisible(ServerList(), 150, FALSE);
  const int top = ListView_GetTopIndex(ServerList());
  // Guards that the list really scrolled; otherwise the top-row checks would prove nothing.
  ASSERT_GT(top, 100);

  Select(ServerList(), top + 2);
  // E.g. with top at 150, deleting row 152 puts server 153 in row 152, while the top row stays 150
  // and the selection stays on row 152.
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(ListRows(ServerList()), 199);
  EXPECT_EQ(StoredAddresses().at(static_cast<std::size_t>(top + 2)),
            "10.0.1." + std::to_string(top + 3));
  EXPECT_EQ(ListCell(ServerList(), top + 2, 5), "备注 " + std::to_string(top + 3));
  EXPECT_EQ(ListView_GetTopIndex(ServerList()), top);
  EXPECT_EQ(SelectedRow(), top + 2);

  Select(ServerList(), top + 1);
  // Down without modifiers moves server top+1 into row top+2 and takes the selection with it, all
  // without scrolling.
  Key(VK_DOWN, true);
  EXPECT_EQ(ListCell(ServerList(), top + 2, 5), "备注 " + std::to_string(top + 1));
  EXPECT_EQ(SelectedRow(), top + 2);
  EXPECT_EQ(ListView_GetTopIndex(ServerList()), top);

  // A refresh reloads the group yet keeps both the top row and the selection.
  Command(IDM_REFRESH_LIST);
  EXPECT_EQ(ListRows(ServerList()), 199);
  EXPECT_EQ(ListView_GetTopIndex(ServerList()), top);
  EXPECT_EQ(SelectedRow(), top + 2);
}

TEST_F(ServerListCommandsTest, UpAndDownMoveTheSelectedServerAndKeepItSelected) {
  Start(ThreeServers());
  Select(ServerList(), 2);
  Key(VK_UP, true);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.3", "10.0.0.2"}));
  EXPECT_EQ(SelectedRow(), 1);
  Key(VK_UP, true);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.3", "10.0.0.1", "10.0.0.2"}));
  // Addresses show masked while plain display is off, so the remark column is what proves which
  // server sits in row 0.
  EXPECT_EQ(ListedAddresses(),
            (std::vector<std::string>{"***.***.***.***", "***.***.***.***", "***.***.***.***"}));
  EXPECT_EQ(ListCell(ServerList(), 0, 5), "abc 二号");
  EXPECT_EQ(SelectedRow(), 0);
  Key(VK_DOWN, true);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.3", "10.0.0.2"}));
  EXPECT_EQ(SelectedRow(), 1);

  // Moves that move nothing leave the file as it is.
  const std::string before = GroupBytes();
  struct NoMove {
    int row;
    UINT key;
    std::initializer_list<int> held;
  };
  // None of these may change the bytes: Up on the first row, Down on the last, Down with nothing
  // selected, and arrows with Shift or Ctrl held.
  for (const NoMove& c : {NoMove{0, VK_UP, {}}, NoMove{2, VK_DOWN, {}}, NoMove{-1, VK_DOWN, {}},
                          NoMove{1, VK_DOWN, {VK_SHIFT}}, NoMove{1, VK_UP, {VK_CONTROL}}}) {
    Select(ServerList(), c.row);
    Key(c.key, true, c.held);
    EXPECT_EQ(GroupBytes(), before) << c.row << " " << c.key;
  }
}

TEST_F(ServerListCommandsTest, CtrlFSelectsTheFirstServerHoldingTheTextInAnyLetterCase) {
  Start(ThreeServers());
  // 'ABC' hits 数据库 ABC in row 1 before abc 二号 in row 2. 'Web' matches web despite the case, 'U3'
  // matches user u3, and 'xyz' matches nothing.
  for (const auto& [typed, row] : std::vector<std::pair<std::wstring, int>>{
           {L"ABC", 1}, {L"二号", 2}, {L"Web", 0}, {L"U3", 2}, {L"10.0.0.2", 1}, {L"xyz", -1}}) {
    // Clearing the selection first keeps an earlier hit from passing for this one.
    Select(ServerList(), -1);
    DialogScript search(L"查找", {[&](HWND box) {
                          EXPECT_EQ(DialogText(box, IDC_INPUT_PROMPT),
                                    "查找服务器（备注、IP、归属、用户）：");
                          TypeText(box, IDC_INPUT_TEXT, typed);
                          Click(box, IDOK);
                        }});
    Key('F', true, {VK_CONTROL});
    EXPECT_TRUE(search.finished());
    EXPECT_EQ(SelectedRow(), row) << Narrow(typed);
    EXPECT_EQ(MainBalloon(), row < 0 ? "未找到" : "") << Narrow(typed);
  }
  // F without Ctrl asks nothing.
  DialogScript no_search(L"查找", {});
  Key('F', true);
  EXPECT_FALSE(no_search.finished());
}

TEST_F(ServerListCommandsTest, CopyIpCopiesTheStoredAddressMaskedOrNot) {
  Start(ThreeServers());
  for (const bool plain : {false, true}) {
    PlainDisplay(plain);
    // Different rows are used for masked and plain display, so each clipboard check matches only
    // its own server's stored address.
    Select(ServerList(), plain ? 1 : 2);
    Command(IDM_COPY_ADDRESS);
    EXPECT_EQ(Clipboard(), plain ? "10.0.0.2" : "10.0.0.3");
  }
}

TEST_F(ServerListCommandsTest,
       DoubleClickConnectsWithTheSwitchOfTheSettingsAndAMissingClientIsReported) {
  const SettingsFile settings(directory_.path() / "config.ini");
  // The 强制模式 setting at 1 is what the client line is expected to end with /console for.
  settings.WriteSetting("RDP", "强制模式", "1");
  ClientStandIn client(directory_.path() / L"client");
  ASSERT_TRUE(client.installed());
  Start(ThreeServers());
  DoubleClick(1);
  const std::optional<std::wstring> line = client.CommandLine();
  ASSERT_TRUE(line);
  // The profile takes the remark 数据库 ABC, with its blank removed, as its file name.
  EXPECT_TRUE(line->ends_with(L"数据库ABC.rdp\" /console ")) << Narrow(*line);
  // The profile is deleted some time after the client starts, so the check polls for it.
  EXPECT_TRUE(tarnwick::testing::Eventually(
      [&] { return !std::filesystem::exists(directory_.path() / PathFromUtf8("数据库ABC.rdp")); }));
  EXPECT_EQ(MainBalloon(), "");

  client.Uninstall();
  Select(ServerList(), 0);
  Command(IDM_CONNECT_SERVER);
  // With the client gone, connecting fails and leaves no profile named after row 0's remark.
  EXPECT_EQ(MainBalloon(), "远程桌面客户端启动失败!");
  EXPECT_FALSE(std::filesystem::exists(directory_.path() / "web.rdp"));
}

// One session each for the selected servers; beyond ten, only after a question, and then
// the first ten.
TEST_F(ServerListCommandsTest, SeveralSelectedServersEachGetASessionAndMoreThanTenAreAskedFor) {
  ClientStandIn client(directory_.path() / L"client");
  ASSERT_TRUE(client.installed());
  std::vector<std::vector<std::string>> servers;
  for (int i = 1; i <= 12; ++i) {
    const std::string number = std::to_string(i);
    // Server i gets remark 'server i', so rows 2 and 5 hold server 3 and server 6.
    servers.push_back({"10.0.1." + number, "3389", "u", "p", "server " + number, "", "", ""});
  }
  Start(servers);
  const HWND list = ServerList();
  Select(list, 2);
  ListView_SetItemState(list, 5, LVIS_SELECTED, LVIS_SELECTED);
  Command(IDM_CONNECT_SERVER);
  std::vector<std::wstring> starts = client.CommandLines(2);
  ASSERT_EQ(starts.size(), 2u);
  // Clients start in no fixed order, so the lines are sorted before matching.
  std::sort(starts.begin(), starts.end());
  // Each on the profile named after its remark (blanks left out).
  EXPECT_NE(starts[0].find(L"\\server3.rdp\""), std::wstring::npos) << Narrow(starts[0]);
  EXPECT_NE(starts[1].find(L"\\server6.rdp\""), std::wstring::npos) << Narrow(starts[1]);

  Command(IDM_SELECT_ALL);
  std::string question;
  DialogScript declined(L"Tarnwick", {[&](HWND box) {
                          // Captures the text the question box shows, then answers No.
                          question = DialogText(box, 0xFFFF);
                          Click(box, IDNO);
                        }});
  Command(IDM_CONNECT_SERVER);
  EXPECT_TRUE(declined.finished());
  EXPECT_EQ(question, "选中了 12 台服务器，一次最多连接 10 台。\n连接前 10 台？");
  EXPECT_EQ(client.CommandLines(3).size(), 2u) << "nothing started after No";

  DialogScript agreed(L"Tarnwick", {[](HWND box) { Click(box, IDYES); }});
  Command(IDM_CONNECT_SERVER);
  EXPECT_TRUE(agreed.finished());
  // Yes starts the first ten, which makes twelve launches in all with the earlier two.
  EXPECT_EQ(client.CommandLines(12).size(), 12u) << "two before and the first ten now";
}

// The clients start without holding the window: the connect command gives the window back
// to its message loop while ten clients that are slow to become ready for input still
// start, their profiles waiting beside the program for them (a window that waited for each
// client would have deleted every profile before it answered again). Each profile is
// deleted once its client had its time to read it.
TEST_F(ServerListCommandsTest, TheWindowAnswersWhileClientsStart) {
  ClientStandIn client(directory_.path() / L"client");
  ASSERT_TRUE(client.installed());
  client.HoldBeforeReady();
  std::vector<std::vector<std::string>> servers;
  for (int i = 1; i <= 10; ++i) {
    servers.push_back({"10.0.2." + std::to_string(i), "3389", "u", "p", "", "", "", ""});
  }
  Start(servers);
  Command(IDM_SELECT_ALL);
  // Lists the names of the .rdp profiles lying in the program's directory.
  const auto profiles = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      if (entry.path().extension() == L".rdp") {
        found.push_back(entry.path().filename());
      }
    }
    return found;
  };
  Command(IDM_CONNECT_SERVER);
  // Profiles still present right after the command prove that it returned before any client was
  // ready.
  EXPECT_FALSE(profiles().empty()) << "the window waited for the clients";
  client.Release();
  EXPECT_EQ(client.CommandLines(10).size(), 10u);
  EXPECT_TRUE(tarnwick::testing::Eventually([&] { return profiles().empty(); }))
      << "every profile is deleted";
  EXPECT_EQ(MainBalloon(), "");
}

// Every item of both pop-up menus, read from the menu resource, is chosen once and does
// what it is for; an item without a handler, or one this table does not know, fails.
TEST_F(ServerListCommandsTest, EveryItemOfBothMenusHasAHandler) {
  // Two accounts are stored besides the servers, so the account commands have rows to act on.
  Start(ThreeServers(), {{"a", "p", "1", "", "2024-05-10", ""}, {"b", "p", "2", "", "", ""}});
  using Check = std::function<void()>;
  // A finished script shows that a window with this title came up and was run through.
  const auto opens = [this](UINT id, const wchar_t* title) {
    DialogScript dialog(title, {});
    Command(id);
    EXPECT_TRUE(dialog.finished()) << id;
  };
  // Clears the selection so that row commands give their no-selection message.
  const auto says = [this](UINT id, const char* message) {
    Select(ServerList(), -1);
    Command(id);
    EXPECT_EQ(MainBalloon(), message) << id;
  };
  const std::map<UINT, Check> checks = {
      {IDM_CONNECT_SERVER, [&] { says(IDM_CONNECT_SERVER, "请选择要连接的服务器！"); }},
      {IDM_ADD_SERVER, [&] { opens(IDM_ADD_SERVER, L"添加"); }},
      {IDM_MODIFY_SERVER, [&] { says(IDM_MODIFY_SERVER, "请选中要修改的服务器！"); }},
      {IDM_DELETE_SERVER, [&] { says(IDM_DELETE_SERVER, "请选择要删除的服务器！"); }},
      {IDM_COPY_ADDRESS,
       [&] {
         Select(ServerList(), 0);
         Command(IDM_COPY_ADDRESS);
         EXPECT_EQ(Clipboard(), "10.0.0.1");
       }},
      {IDM_REFRESH_LIST,
       [&] {
         // Rewrites group g with one server, so the refresh has something new to show.
         WriteGroup(directory_.path(), "g", {{"10.9.9.9"}});
         Command(IDM_REFRESH_LIST);
         EXPECT_EQ(ListRows(ServerList()), 1);
       }},
      {IDM_IMPORT_SERVERS, [&] { opens(IDM_IMPORT_SERVERS, L"导入"); }},
      {IDM_EXPORT_SERVERS, [&] { opens(IDM_EXPORT_SERVERS, L"导出服务器"); }},
      {IDM_RENAME_GROUP, [&] { opens(IDM_RENAME_GROUP, L"重命名分组"); }},
      {IDM_IMPORT_ACCOUNTS, [&] { opens(IDM_IMPORT_ACCOUNTS, L"选择要导入的文件"); }},
      {IDM_EXPORT_ACCOUNTS, [&] { opens(IDM_EXPORT_ACCOUNTS, L"导出账号"); }},
      {IDM_DELETE_GROUP, [&] { opens(IDM_DELETE_GROUP, L"删除分组"); }},
      {IDM_ADD_ACCOUNT, [&] { opens(IDM_ADD_ACCOUNT, L"添加"); }},
      {IDM_CHANGE_ACCOUNT,
       [&] {
         Select(AccountList(), 0);
         opens(IDM_CHANGE_ACCOUNT, L"修改");
       }},
      {IDM_DELETE_ACCOUNT,
       [&] {
         Select(AccountList(), 0);
         Command(IDM_DELETE_ACCOUNT);
         EXPECT_EQ(ListRows(AccountList()), 1);
       }},
      {IDM_UNDO_SERVERS, [&] { says(IDM_UNDO_SERVERS, "没有可以撤销的修改"); }},
      {IDM_RESTORE_SERVERS, [&] { opens(IDM_RESTORE_SERVERS, L"恢复"); }},
      {IDM_UNDO_ACCOUNTS,
       [&] {
         Command(IDM_UNDO_ACCOUNTS);
         EXPECT_EQ(ListRows(AccountList()), 2);
       }},
      {IDM_RESTORE_ACCOUNTS, [&] { opens(IDM_RESTORE_ACCOUNTS, L"恢复"); }},
      {IDM_FIND, [&] { opens(IDM_FIND, L"查找"); }},
      // Without a text searched for before, "查找下一个" asks for one.
      {IDM_FIND_NEXT, [&] { opens(IDM_FIND_NEXT, L"查找"); }},
      {IDM_SELECT_ALL,
       [&] {
         Command(IDM_SELECT_ALL);
         EXPECT_EQ(ListView_GetSelectedCount(ServerList()),
                   static_cast<UINT>(ListRows(ServerList())));
       }},
      // 移动到分组: with "g" the only group, its one entry says so and is greyed.
      {static_cast<UINT>(-1),
       [&] {
         // GetMenuItemID returns -1 for an item that opens a submenu, so this entry checks the
         // group submenu at position 5. Its single entry must be IDM_MOVE_TO_GROUP_NONE and
         // greyed.
         const HMENU targets = GetSubMenu(running_->window().PrepareServerMenu(), 5);
         ASSERT_EQ(GetMenuItemCount(targets), 1);
         EXPECT_EQ(GetMenuItemID(targets, 0), static_cast<UINT>(IDM_MOVE_TO_GROUP_NONE));
         EXPECT_NE(GetMenuState(targets, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
       }},
  };
  // Loads the menus straight from the resource, so every item defined there is reached.
  UniqueMenu menus(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LIST_MENUS)));
  ASSERT_NE(menus, nullptr);
  for (int sub = 0; sub < GetMenuItemCount(menus.get()); ++sub) {
    HMENU menu = GetSubMenu(menus.get(), sub);
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      const UINT id = GetMenuItemID(menu, position);
      // Separators carry no command and are skipped.
      if ((GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR) != 0) {
        continue;
      }
      const auto check = checks.find(id);
      if (check == checks.end()) {
        // The loop goes on after an unknown id, so every item without a known handler is reported.
        ADD_FAILURE() << "menu item " << id << " has no handler this test knows";
        continue;
      }
      check->second();
    }
  }
}

}  // namespace
}  // namespace tarnwick::test
