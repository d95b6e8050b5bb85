// The keys of the two lists, their menus opened from the keyboard, and where the balloon
// of a command chosen from the keyboard points.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/resource.h"
#include "store/record_operations.h"
#include "ui/client_stand_in.h"
#include "ui/clipboard_win.h"
#include "ui/menu_watch.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// Rows 1 and 2 both contain ABC in some letter case, which the find test relies on. Row 2's name
// holds a space that the connect test expects to be dropped from the file name.
std::vector<std::vector<std::string>> ThreeServers() {
  return {{"10.0.0.1", "3389", "u1", "p1", "web", "", "2024-05-13", ""},
          {"10.0.0.2", "3390", "u2", "p2", "数据库 ABC", "", "2024-05-13", ""},
          {"10.0.0.3", "3391", "u3", "p3", "abc 二号", "", "2024-05-13", ""}};
}

// The second account's remark 备注二 in column 3 identifies it once the first account is deleted.
std::vector<std::vector<std::string>> TwoAccounts() {
  return {{"a", "p", "1", "备注一", "2024-05-10", ""}, {"b", "p", "2", "备注二", "", ""}};
}

// A point given in a window's client coordinates, on the screen.
POINT OnScreen(HWND window, POINT at) {
  ClientToScreen(window, &at);
  return at;
}

// The balloon's window reaches the point: its stem's tip lies on its edge.
bool BalloonPointsAt(const RECT& balloon, POINT at) {
  // Widens the balloon's rectangle by 3 pixels on each side, so a tip resting just outside the
  // drawn edge still counts.
  RECT reach = balloon;
  InflateRect(&reach, 3, 3);
  return PtInRect(&reach, at) != FALSE;
}

class KeyboardCommandsTest : public RegisterTest {
 protected:
  void Press(UINT key, int modifiers = kNoModifier) {
    PressKey(running_->window(), key, modifiers);
  }
  // Presses the key and tells whether a window titled title opened.
  bool PressOpens(UINT key, const wchar_t* title) {
    // The script is in place before the key is pressed, so it is already watching when the dialog
    // opens during the press.
    DialogScript dialog(title, {});
    Press(key);
    return dialog.finished();
  }
  std::vector<std::string> StoredAddresses() {
    // Reads the address field of each stored record in record order, so a deletion is checked
    // against the saved data and not only the list.
    const JsonDocument servers = StoredServers();
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(servers); ++i) {
      addresses.push_back(servers.GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }
  // The row's label in screen coordinates.
  RECT RowOnScreen(HWND list, int row) {
    RECT bounds{};
    ListView_GetItemRect(list, row, &bounds, LVIR_LABEL);
    // A RECT is two POINTs, top-left and bottom-right; mapping them to a null window gives screen
    // coordinates.
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }
};

struct KeyCase {
  const char* name;
  UINT key;
  int modifiers;
  int row;  // selected before the key, -1 for none
  std::function<void()> check;
};

TEST_F(KeyboardCommandsTest, EachKeyOfTheServerListRunsItsCommand) {
  Start(ThreeServers());
  // The cases share one window and run in order, so each sees what the earlier ones left. Ctrl+C
  // reads row 2 before Delete removes row 1, and F5 later reloads from a freshly written group.
  const std::vector<KeyCase> cases = {
      {"Insert", VK_INSERT, kNoModifier, -1, [&] { EXPECT_TRUE(PressOpens(VK_INSERT, L"添加")); }},
      {"F2", VK_F2, kNoModifier, 1, [&] { EXPECT_TRUE(PressOpens(VK_F2, L"修改")); }},
      {"Enter", VK_RETURN, kNoModifier, -1,
       [&] {
         Press(VK_RETURN);
         EXPECT_EQ(MainBalloon(), "请选择要连接的服务器！");
       }},
      {"Ctrl+C", 'C', kCtrl, 2,
       [&] {
         Press('C', kCtrl);
         EXPECT_EQ(Clipboard(), "10.0.0.3");
       }},
      {"Delete", VK_DELETE, kNoModifier, 1,
       [&] {
         Press(VK_DELETE);
         EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.3"}));
         EXPECT_EQ(ListRows(ServerList()), 2);
       }},
      {"Ctrl+V", 'V', kCtrl, -1,
       [&] {
         // The clipboard is filled before the key is pressed, so the import dialog finds the text
         // when it opens.
         ASSERT_TRUE(CopyTextToClipboard(running_->hwnd(), "7.7.7.7 admin pw"));
         DialogScript dialog(L"导入", {[](HWND window) {
                               // The box takes the paste on the ticks of a timer.
                               EXPECT_TRUE(PumpUntil([&] {
                                 return DialogText(window, IDC_IMPORT_TEXT) == "7.7.7.7 admin pw";
                               }));
                               EXPECT_EQ(ListRows(GetDlgItem(window, IDC_IMPORT_PREVIEW)), 1);
                             }});
         Press('V', kCtrl);
         EXPECT_TRUE(dialog.finished());
       }},
      {"F5", VK_F5, kNoModifier, -1,
       [&] {
         // Rewrites group g with a single server behind the window's back; only the refresh makes
         // the list show it.
         WriteGroup(directory_.path(), "g", {{"10.9.9.9"}});
         Press(VK_F5);
         EXPECT_EQ(ListRows(ServerList()), 1);
       }},
  };
  // Focus and selection are set fresh for every case, with -1 clearing the selection, so a case's
  // row never depends on the case before it.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(ServerList());
    Select(ServerList(), c.row);
    c.check();
  }
}

TEST_F(KeyboardCommandsTest, EachKeyOfTheAccountListRunsItsCommand) {
  Start({}, TwoAccounts());
  // On this list Enter opens the edit dialog instead of connecting, and only when a row is
  // selected.
  const std::vector<KeyCase> cases = {
      {"Insert", VK_INSERT, kNoModifier, -1, [&] { EXPECT_TRUE(PressOpens(VK_INSERT, L"添加")); }},
      {"Enter", VK_RETURN, kNoModifier, 0, [&] { EXPECT_TRUE(PressOpens(VK_RETURN, L"修改")); }},
      {"F2", VK_F2, kNoModifier, 1, [&] { EXPECT_TRUE(PressOpens(VK_F2, L"修改")); }},
      {"Enter without a selection", VK_RETURN, kNoModifier, -1,
       [&] { EXPECT_FALSE(PressOpens(VK_RETURN, L"修改")); }},
      {"Delete", VK_DELETE, kNoModifier, 0,
       [&] {
         // After row 0 is deleted, the one remaining row must be the second account.
         Press(VK_DELETE);
         EXPECT_EQ(ListRows(AccountList()), 1);
         EXPECT_EQ(ListCell(AccountList(), 0, 3), "备注二");
       }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(AccountList());
    Select(AccountList(), c.row);
    c.check();
  }
}

// The keys each list's menu shows after its items' names.
TEST_F(KeyboardCommandsTest, TheMenusShowTheKeyOfEveryCommandThatHasOne) {
  Start(ThreeServers(), TwoAccounts());
  // Collects the name before the tab and the key after it for each entry that has a tab. Entries
  // without a tab, separators among them, are left out, so equal maps also show that no other
  // entry names a key.
  const auto keys_shown = [](HMENU menu) {
    std::map<std::string, std::string> keys;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
      const std::string item = Narrow(text);
      if (const std::size_t tab = item.find('\t'); tab != std::string::npos) {
        keys[item.substr(0, tab)] = item.substr(tab + 1);
      }
    }
    return keys;
  };
  EXPECT_EQ(keys_shown(running_->window().PrepareServerMenu()),
            (std::map<std::string, std::string>{{"连接服务器", "Enter"},
                                                {"添加服务器", "Ins"},
                                                {"修改服务器", "F2"},
                                                {"删除服务器", "Del"},
                                                {"全选", "Ctrl+A"},
                                                {"复制IP", "Ctrl+C"},
                                                {"刷新列表", "F5"},
                                                {"查找...", "Ctrl+F"},
                                                {"查找下一个", "F3"},
                                                {"导入服务器...", "Ctrl+V"},
                                                {"撤销", "Ctrl+Z"}}));
  EXPECT_EQ(keys_shown(running_->window().PrepareAccountMenu()),
            (std::map<std::string, std::string>{{"添加账号", "Ins"},
                                                {"修改账号", "Enter"},
                                                {"删除账号", "Del"},
                                                {"全选", "Ctrl+A"},
                                                {"查找...", "Ctrl+F"},
                                                {"查找下一个", "F3"},
                                                {"撤销", "Ctrl+Z"}}));
}

TEST_F(KeyboardCommandsTest, EnterConnectsTheSelectedServer) {
  ClientStandIn client(directory_.path() / L"client");
  ASSERT_TRUE(client.installed());
  Start(ThreeServers());
  Focus(ServerList());
  Select(ServerList(), 2);
  Press(VK_RETURN);
  const std::optional<std::wstring> line = client.CommandLine();
  ASSERT_TRUE(line);
  EXPECT_NE(line->find(L"abc二号.rdp"), std::wstring::npos) << Narrow(*line);
  EXPECT_EQ(MainBalloon(), "");
}

// Ctrl+F and F3 find on the page on show wherever the focus lies in the window.
TEST_F(KeyboardCommandsTest, FindingWorksFromEveryControlOfTheWindow) {
  Start(ThreeServers(), TwoAccounts());
  for (const int id : {IDC_NEW_GROUP, IDC_GROUP_SELECTOR, IDC_TABS}) {
    // Focus is retried until it lands on the control, because bringing the window to the
    // foreground can take effect late.
    ASSERT_TRUE(PumpUntil([&] {
      SetForegroundWindow(running_->hwnd());
      SetFocus(GetDlgItem(running_->hwnd(), id));
      return GetDlgCtrlID(GetFocus()) == id;
    }));
    DialogScript search(L"查找", {[](HWND box) {
                          TypeText(box, IDC_INPUT_TEXT, L"ABC");
                          Click(box, IDOK);
                        }});
    Press('F', kCtrl);
    EXPECT_TRUE(search.finished()) << id;
    // ABC matches row 1 first and F3 moves on to row 2; as the rows are written as ABC and abc,
    // the search must ignore letter case.
    EXPECT_EQ(ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED), 1) << id;
    Press(VK_F3);
    EXPECT_EQ(ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED), 2) << id;
  }
  // On the account page F3 opens the find box with the account prompt. The box is then cancelled,
  // so it only has to open and close.
  running_->window().ShowPage(kAccountPage);
  DialogScript search(L"查找", {[](HWND box) {
                        EXPECT_EQ(DialogText(box, IDC_INPUT_PROMPT),
                                  "查找账号（账号、备注、记录）：");
                        Click(box, IDCANCEL);
                      }});
  Press(VK_F3);
  EXPECT_TRUE(search.finished());
}

// Shift+F10, the context-menu key and WM_CONTEXTMENU at -1,-1 open the list's menu below
// the selected row, or at the list's top left corner, with the items that act on a row
// enabled only when one is selected.
TEST_F(KeyboardCommandsTest, TheMenuKeysOpenTheListsMenuAtTheSelectedRow) {
  // Covers both lists, three ways of opening, and no selection or row 1: twelve combinations, each
  // traced by its way, list and row.
  Start(ThreeServers(), TwoAccounts());
  struct Way {
    const char* name;
    std::function<void(HWND list)> open;
  };
  const Way ways[] = {
      {"Shift+F10", [&](HWND) { Press(VK_F10, kShift); }},
      {"context-menu key", [&](HWND) { Press(VK_APPS); }},
      {"WM_CONTEXTMENU",
       [&](HWND list) {
         // By Windows convention, coordinates of -1,-1 in WM_CONTEXTMENU mark a menu requested
         // from the keyboard.
         SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
       }},
  };
  struct ListCase {
    HWND list;
    UINT row_item;  // an item that acts on the selected row
    UINT other_item;
  };
  const ListCase lists[] = {{ServerList(), IDM_DELETE_SERVER, IDM_ADD_SERVER},
                            {AccountList(), IDM_CHANGE_ACCOUNT, IDM_ADD_ACCOUNT}};
  for (const ListCase& list : lists) {
    for (const Way& way : ways) {
      for (const int row : {-1, 1}) {
        SCOPED_TRACE(std::string(way.name) +
                     (list.list == ServerList() ? " servers " : " accounts ") +
                     std::to_string(row));
        Focus(list.list);
        Select(list.list, row);
        // With no selection the menu is expected at the list's client origin on screen; with a
        // selection, at the left end of the row label's bottom edge. Both allow 4 pixels either
        // way.
        const POINT expected =
            row < 0 ? OnScreen(list.list, POINT{0, 0})
                    : POINT{RowOnScreen(list.list, row).left, RowOnScreen(list.list, row).bottom};
        RECT menu_bounds{};
        UINT row_state = 0;
        UINT other_state = 0;
        // The watch reads the popup's place and the two items' states while the menu is open. It
        // then ends the menu so that opening returns and the next combination can run.
        MenuWatch watch([&](HWND window, HMENU menu) {
          GetWindowRect(window, &menu_bounds);
          row_state = GetMenuState(menu, list.row_item, MF_BYCOMMAND);
          other_state = GetMenuState(menu, list.other_item, MF_BYCOMMAND);
          EndMenu();
        });
        way.open(list.list);
        ASSERT_TRUE(watch.seen());
        EXPECT_NEAR(menu_bounds.left, expected.x, 4);
        EXPECT_NEAR(menu_bounds.top, expected.y, 4);
        // The row item must be grayed exactly when no row is selected; the other item must never
        // be grayed.
        EXPECT_EQ(row_state & MF_GRAYED, row < 0 ? static_cast<UINT>(MF_GRAYED) : 0u);
        EXPECT_EQ(other_state & MF_GRAYED, 0u);
      }
    }
  }
}

TEST_F(KeyboardCommandsTest, AnItemChosenInAMenuOpenedFromTheKeyboardRuns) {
  Start(ThreeServers(), TwoAccounts());
  Focus(ServerList());
  Select(ServerList(), 2);
  // 复制IP, after 连接, 添加, 修改, 删除, 移动到分组 and 全选.
  MenuWatch copy([](HWND window, HMENU menu) { ChooseMenuItem(window, menu, 8); });
  // The watch picks position 8 of the server menu; with row 2 selected, that copies the row's
  // address, 10.0.0.3.
  Press(VK_F10, kShift);
  ASSERT_TRUE(copy.seen());
  EXPECT_EQ(Clipboard(), "10.0.0.3");

  Focus(AccountList());
  Select(AccountList(), -1);
  // Position 0 of the account menu adds an account, which works with no selection; the editor's
  // script is in place before the key is pressed.
  DialogScript editor(L"添加", {});
  MenuWatch add([](HWND window, HMENU menu) { ChooseMenuItem(window, menu, 0); });
  Press(VK_APPS);
  ASSERT_TRUE(add.seen());
  EXPECT_TRUE(editor.finished());
}

// With the keyboard the balloon points at the selected row, or at the focused list when
// none is selected; with the mouse at the mouse pointer.
TEST_F(KeyboardCommandsTest, TheBalloonOfAKeyboardCommandPointsAtWhatTheKeyboardWorksOn) {
  Start(ThreeServers());
  Focus(ServerList());
  RECT list{};
  GetClientRect(ServerList(), &list);
  // The pointer is then parked 200 by 150 pixels off the list's centre, so a balloon placed at the
  // pointer can be told apart from one placed at the list.
  const POINT centre = OnScreen(ServerList(), POINT{list.right / 2, list.bottom / 2});
  SetCursorPos(centre.x + 200, centre.y + 150);
  PumpMessages();

  // F2 with no selection fails, and its balloon is expected at the focused list's centre.
  Select(ServerList(), -1);
  Press(VK_F2);
  std::optional<RECT> balloon = BalloonBounds(running_->hwnd());
  ASSERT_TRUE(balloon);
  EXPECT_TRUE(BalloonPointsAt(*balloon, centre));
  EXPECT_EQ(MainBalloon(), "请选中要修改的服务器！");

  Select(ServerList(), 1);
  Press(VK_DELETE);
  // After row 1 is deleted the selection stays at index 1, which is now the former row 2, and the
  // balloon points at that row's centre.
  ASSERT_EQ(ListView_GetNextItem(ServerList(), -1, LVNI_SELECTED), 1);
  const RECT row = RowOnScreen(ServerList(), 1);
  balloon = BalloonBounds(running_->hwnd());
  ASSERT_TRUE(balloon);
  EXPECT_TRUE(
      BalloonPointsAt(*balloon, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2}));
  EXPECT_EQ(MainBalloon(), "删除服务器成功！");

  Select(ServerList(), -1);
  // Sent as a command and not as a key, the same failing modify counts as a mouse action: its
  // balloon goes to the pointer and away from the list's centre.
  Command(IDM_MODIFY_SERVER);
  POINT cursor{};
  GetCursorPos(&cursor);
  balloon = BalloonBounds(running_->hwnd());
  ASSERT_TRUE(balloon);
  EXPECT_TRUE(BalloonPointsAt(*balloon, cursor));
  EXPECT_FALSE(BalloonPointsAt(*balloon, centre));
}

}  // namespace
}  // namespace tarnwick::test
