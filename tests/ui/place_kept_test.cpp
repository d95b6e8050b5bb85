// After every refill of a list the selection and the rows in view stay on the same
// record: a change, a delete, a move, a refresh, a file changed outside; an added record
// is selected and shown.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/resource.h"
#include "ui/list_scroll_win.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

// Large enough that asking for row 120 at the top leaves the list scrolled well down. ManyAccounts
// uses the same count, so after one account is deleted and one added, the new account's row is
// kServers - 1.
constexpr int kServers = 200;

// Eight fields per server. Start enciphers field 3, the password. Field 4, the remark, is what the
// list shows in column 5, and it carries i, so every row's column 5 differs and tells the rows
// apart.
std::vector<std::string> Server(int i) {
  return {"10.0.1." + std::to_string(i), "3389", "u",          "p",
          "备注 " + std::to_string(i),   "",     "2024-05-13", ""};
}

// Holds servers from through kServers - 1. With from = 3 the first three are left out, so each
// remaining server sits three rows higher than in ManyServers().
std::vector<std::vector<std::string>> ManyServers(int from = 0) {
  std::vector<std::vector<std::string>> servers;
  for (int i = from; i < kServers; ++i) {
    servers.push_back(Server(i));
  }
  return servers;
}

// Six fields per account. Field 0, the name, is read back from column 0, and field 1 is the
// password that Start enciphers. Names carry the index, so they are all distinct.
std::vector<std::vector<std::string>> ManyAccounts() {
  std::vector<std::vector<std::string>> accounts;
  for (int i = 0; i < kServers; ++i) {
    accounts.push_back({"账号" + std::to_string(i), "p", "1", "r", "", ""});
  }
  return accounts;
}

// Adds helpers that read the selection and the rows in view, scroll the list down, select blocks
// and send keys to a list.
class PlaceKeptTest : public RegisterTest {
 protected:
  // Searches from -1, so it returns the lowest selected row, or -1 when no row is selected.
  int Selected(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }
  // Uses the half-open range from the first row in view over one page. For example, top 120 with
  // 20 rows per page covers 120 to 139.
  bool InView(HWND list, int row) {
    const int top = FirstRowInView(list);
    return row >= top && row < top + ListView_GetCountPerPage(list);
  }
  // Scrolls the list deep down and selects a row in view; the first row in view.
  int ScrollDown(HWND list) {
    // The row that actually ended up at the top is read back rather than assumed; callers assert
    // it is above 100 before relying on it.
    ScrollRowToTop(list, 120);
    const int top = FirstRowInView(list);
    // The selected row, top + 2, is the row the tests capture and compare against after each
    // refill.
    Select(list, top + 2);
    return top;
  }
  // Selects the rows first to last as Shift+Down does: the focus on the last.
  void SelectBlock(HWND list, int first, int last) {
    // Select clears every other selection first, so afterwards exactly first to last are selected.
    Select(list, last);
    for (int row = first; row < last; ++row) {
      // Mask and state are both LVIS_SELECTED, so only the selected bit changes on these rows and
      // the focus stays where Select put it.
      ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  // Ctrl+Z on the list, through the main window's keyboard handling.
  void PressUndo(HWND list) {
    // The whole key state is saved here and put back at the end, so Control counts as held only
    // while the two Z messages are handled.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    // 0x80 is the high bit that the key state uses for a key that is down.
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    // Posted rather than sent, so the message waits in the queue for PumpThroughMainWindow to
    // dispatch it.
    PostMessageW(list, WM_KEYDOWN, 'Z', 1);
    PumpThroughMainWindow(running_->window());
    // For the key-up, bits 30 and 31 (previously down, now released) are set, with a repeat count
    // of 1.
    PostMessageW(list, WM_KEYUP, 'Z', 1 | (3u << 30));
    PumpThroughMainWindow(running_->window());
    SetKeyboardState(keys);
  }
  // Sent straight to the list rather than posted. 0xC0000001 is a key-up lParam with repeat count
  // 1 and bits 30 and 31 set.
  void Key(HWND list, UINT key) {
    SendMessageW(list, WM_KEYDOWN, key, 1);
    SendMessageW(list, WM_KEYUP, key, 0xC0000001);
  }
};

// Which remark the row selected after a refill shows.
enum class Shows { kOwn, kNext, kChanged };

// One case of the table test. act performs the refill, selected_after shifts the expected selected
// index (1 for the move down), shows picks the expected remark, and rows is the expected row count
// afterwards.
struct Refill {
  const char* name;
  std::function<void()> act;
  int selected_after;  // relative to the row selected before
  Shows shows;
  // The cases run in order on one list, so this count carries earlier deletes forward.
  int rows;
};

// All cases share one running program, in table order. After the delete case removes a row, the
// move and refresh cases expect kServers - 1 rows.
TEST_F(PlaceKeptTest, EachRefillOfTheServerListKeepsTheRowsInViewAndTheSelection) {
  Start(ManyServers());
  // Opens the modify window on the selected server and replaces only its remark.
  const auto edit_remark = [this](const wchar_t* remark) {
    CommandWithDialog(IDM_MODIFY_SERVER, L"修改", {[remark](HWND dialog) {
                        TypeText(dialog, IDC_SERVER_REMARK, remark);
                        Click(dialog, IDOK);
                      }});
  };
  // kChanged is used only by the remark edit. Changing the address leaves the remark, so that case
  // expects the row's own remark at the same index.
  const std::vector<Refill> refills = {
      {"change", [&] { edit_remark(L"改过"); }, 0, Shows::kChanged, kServers},
      {"change of the address",
       [&] {
         CommandWithDialog(IDM_MODIFY_SERVER, L"修改", {[](HWND dialog) {
                             TypeText(dialog, IDC_SERVER_ADDRESS, L"10.9.9.9");
                             Click(dialog, IDOK);
                           }});
       },
       0, Shows::kOwn, kServers},
      {"delete: the next row", [&] { Command(IDM_DELETE_SERVER); }, 0, Shows::kNext, kServers - 1},
      {"move down", [&] { Key(ServerList(), VK_DOWN); }, 1, Shows::kOwn, kServers - 1},
      {"refresh", [&] { Command(IDM_REFRESH_LIST); }, 0, Shows::kOwn, kServers - 1},
  };
  // Each pass scrolls and selects afresh, because the previous case may have moved the selection
  // or removed a row.
  for (const Refill& refill : refills) {
    SCOPED_TRACE(refill.name);
    const int top = ScrollDown(ServerList());
    ASSERT_GT(top, 100);
    // This matches the row ScrollDown selected.
    const int row = top + 2;
    const std::string own = ListCell(ServerList(), row, 5);
    // Read before act because a delete shifts rows. In the delete case the remark of row + 1 is
    // expected at index row afterwards.
    const std::string next = ListCell(ServerList(), row + 1, 5);
    refill.act();
    // For example, delete: selection row + 0 showing next. Move down: selection row + 1, which
    // must show own, the remark read at row before the key.
    const std::string remark = refill.shows == Shows::kOwn    ? own
                               : refill.shows == Shows::kNext ? next
                                                              : "改过";
    EXPECT_EQ(ListRows(ServerList()), refill.rows);
    // The first row in view must equal top exactly; it is not enough for the selected row to stay
    // visible.
    EXPECT_EQ(FirstRowInView(ServerList()), top);
    EXPECT_EQ(Selected(ServerList()), row + refill.selected_after);
    // Reads the remark at whatever row is selected, so a wrong record at the right index still
    // fails.
    EXPECT_EQ(ListCell(ServerList(), Selected(ServerList()), 5), remark);
  }
}

// Many selected rows are unselected together when the list is refilled; the list stays
// where it was, down and across alike.
TEST_F(PlaceKeptTest, ARefillWithManyRowsSelectedKeepsTheListScrolledDownAndAcross) {
  Start(ManyServers());
  const HWND list = ServerList();
  // Wider than the list, so that it scrolls across, and scrolled to its right end.
  ListView_SetColumnWidth(list, 5, 4000);
  // The forty-row block starts at the first row in view.
  const int first = ScrollDown(list);
  SelectBlock(list, first, first + 39);
  // A dx of 8000 pixels goes past the 4000-pixel column, so the list ends at its rightmost
  // position. That position is read back into across, not assumed.
  ListView_Scroll(list, 8000, 0);
  const int top = FirstRowInView(list);
  ASSERT_GT(top, 100);
  const int across = GetScrollPos(list, SB_HORZ);
  ASSERT_GT(across, 0);
  Command(IDM_REFRESH_LIST);
  ASSERT_EQ(ListRows(list), kServers);
  EXPECT_EQ(FirstRowInView(list), top);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), across);
}

TEST_F(PlaceKeptTest, AnAddedServerIsSelectedAndShownAndTheLastDeletedSelectsTheNewLast) {
  Start(ManyServers());
  // Leaves the view deep in the list with a row selected before the add.
  ScrollDown(ServerList());
  CommandWithDialog(IDM_ADD_SERVER, L"添加", {[](HWND dialog) {
                      TypeText(dialog, IDC_SERVER_ADDRESS, L"10.8.8.8");
                      TypeText(dialog, IDC_SERVER_PASSWORD, L"pw");
                      TypeText(dialog, IDC_SERVER_REMARK, L"新的");
                      Click(dialog, IDOK);
                    }});
  ASSERT_EQ(ListRows(ServerList()), kServers + 1);
  // The new server is appended at index kServers, one past the original rows 0 to kServers - 1.
  EXPECT_EQ(Selected(ServerList()), kServers);
  EXPECT_TRUE(InView(ServerList(), kServers));
  EXPECT_EQ(ListCell(ServerList(), kServers, 5), "新的");

  // Deleting the selected last row leaves no row after it, so the selection is expected on the new
  // last row, kServers - 1.
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(ListRows(ServerList()), kServers);
  EXPECT_EQ(Selected(ServerList()), kServers - 1);
  EXPECT_TRUE(InView(ServerList(), kServers - 1));
}

// A block selected downwards has the focus on its last row; the row after the block is
// selected, not the row that has come up into the focused row's place. Ctrl+Z selects the
// block again and shows it.
TEST_F(PlaceKeptTest, AfterABlockIsDeletedTheRowAfterItIsSelectedAndCtrlZSelectsTheBlockAgain) {
  Start(ManyServers());
  const HWND list = ServerList();
  const int top = ScrollDown(list);
  // first is the row ScrollDown selected. last = first + 4 makes a five-row block, hence kServers
  // - 5 rows after the delete.
  const int first = top + 2;
  const int last = first + 4;
  SelectBlock(list, first, last);
  std::vector<std::string> block;
  for (int row = first; row <= last; ++row) {
    block.push_back(ListCell(list, row, 5));
  }
  // This is the row below the block; after the delete it should move up to index first.
  const std::string after = ListCell(list, last + 1, 5);
  // The script clicks Yes in the window titled 删除服务器 that the delete opens.
  CommandWithDialog(IDM_DELETE_SERVER, L"删除服务器", {[](HWND box) { Click(box, IDYES); }});
  ASSERT_EQ(ListRows(list), kServers - 5);
  EXPECT_EQ(FirstRowInView(list), top);
  EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
  // The record after the block now sits at first, and it is selected even though the focus was on
  // last.
  EXPECT_EQ(Selected(list), first);
  EXPECT_EQ(ListCell(list, first, 5), after);

  // Scrolled to the top first, so the undo itself has to bring the block back into view.
  ScrollRowToTop(list, 0);
  PressUndo(list);
  ASSERT_EQ(ListRows(list), kServers);
  EXPECT_EQ(ListView_GetSelectedCount(list), block.size());
  std::vector<std::string> selected;
  // Walks the selected rows in ascending order from the lowest, so selected lists the block's
  // remarks top to bottom, like block.
  for (int row = Selected(list); row >= 0; row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
    selected.push_back(ListCell(list, row, 5));
  }
  EXPECT_EQ(selected, block);
  EXPECT_TRUE(InView(list, first));
  EXPECT_TRUE(InView(list, last));

  // A block at the end: the last row left.
  SelectBlock(list, kServers - 3, kServers - 1);
  CommandWithDialog(IDM_DELETE_SERVER, L"删除服务器", {[](HWND box) { Click(box, IDYES); }});
  ASSERT_EQ(ListRows(list), kServers - 3);
  EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
  // No row follows the block, so the selection goes to the row before it, now the last: kServers -
  // 4, which is 196.
  EXPECT_EQ(Selected(list), kServers - 4);
  EXPECT_TRUE(InView(list, kServers - 4));
}

TEST_F(PlaceKeptTest, AfterAccountsAreDeletedTheRowAfterThemIsSelectedAndCtrlZSelectsThemAgain) {
  Start({}, ManyAccounts());
  running_->window().ShowPage(kAccountPage);
  const HWND list = AccountList();
  const int top = ScrollDown(list);
  // Three accounts, top + 2 to top + 4, which leaves kServers - 3 rows after the delete.
  SelectBlock(list, top + 2, top + 4);
  // Column 0 holds the account name. This is the account just below the block.
  const std::string after = ListCell(list, top + 5, 0);
  CommandWithDialog(IDM_DELETE_ACCOUNT, L"删除账号", {[](HWND box) { Click(box, IDYES); }});
  ASSERT_EQ(ListRows(list), kServers - 3);
  EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
  EXPECT_EQ(Selected(list), top + 2);
  EXPECT_EQ(ListCell(list, top + 2, 0), after);

  ScrollRowToTop(list, 0);
  PressUndo(list);
  ASSERT_EQ(ListRows(list), kServers);
  EXPECT_EQ(ListView_GetSelectedCount(list), 3u);
  // The lowest selected row is the block's first again.
  EXPECT_EQ(Selected(list), top + 2);
  EXPECT_TRUE(InView(list, top + 2));
}

TEST_F(PlaceKeptTest, AGroupChangedOutsideKeepsTheSelectedServerWhereverItNowIs) {
  Start(ManyServers());
  const int top = ScrollDown(ServerList());
  // The remark of the row ScrollDown selected, top + 2.
  const std::string remark = ListCell(ServerList(), top + 2, 5);
  // Another program removes the first three servers.
  WriteGroup(directory_.path(), "g", ManyServers(3));
  // The change is written from outside the program, so the test waits until the list shows three
  // fewer rows.
  ASSERT_TRUE(PumpUntil([&] { return ListRows(ServerList()) == kServers - 3; }));
  // The same servers stay in view, three rows higher.
  EXPECT_EQ(FirstRowInView(ServerList()), top - 3);
  // top + 2 - 3 = top - 1. The selection follows the record, shown by its remark, not the index.
  EXPECT_EQ(Selected(ServerList()), top - 1);
  EXPECT_EQ(ListCell(ServerList(), top - 1, 5), remark);
}

TEST_F(PlaceKeptTest, EachRefillOfTheAccountListKeepsItsPlace) {
  Start({}, ManyAccounts());
  running_->window().ShowPage(kAccountPage);
  // Not const, because it is read again before the add below.
  int top = ScrollDown(AccountList());
  CommandWithDialog(IDM_CHANGE_ACCOUNT, L"修改", {[](HWND dialog) {
                      TypeText(dialog, IDC_ACCOUNT_REMARK, L"改过");
                      Click(dialog, IDOK);
                    }});
  EXPECT_EQ(FirstRowInView(AccountList()), top);
  EXPECT_EQ(Selected(AccountList()), top + 2);
  // Column 3 of the account list shows the remark.
  EXPECT_EQ(ListCell(AccountList(), top + 2, 3), "改过");

  // The 账号 field of the stored record just below the selected one, read from the file rather than
  // the list.
  const JsonDocument stored = StoredAccounts();
  const std::string next = stored.GetText("[" + std::to_string(top + 3) + "].账号");
  Command(IDM_DELETE_ACCOUNT);
  EXPECT_EQ(FirstRowInView(AccountList()), top);
  EXPECT_EQ(Selected(AccountList()), top + 2);
  // After top + 2 is deleted, the record that was stored at top + 3 must be stored at top + 2.
  EXPECT_EQ(StoredAccounts().GetText("[" + std::to_string(top + 2) + "].账号"), next);

  // Scrolls down and selects again, since the delete changed the rows.
  top = ScrollDown(AccountList());
  CommandWithDialog(IDM_ADD_ACCOUNT, L"添加", {[](HWND dialog) {
                      TypeText(dialog, IDC_ACCOUNT_NAME, L"新账号");
                      TypeText(dialog, IDC_ACCOUNT_PASSWORD, L"pw");
                      TypeText(dialog, IDC_ACCOUNT_REMARK, L"新的");
                      Click(dialog, IDOK);
                    }});
  // One account was deleted earlier, so kServers - 1 rows remain before the add, and the new
  // account is appended at index kServers - 1.
  EXPECT_EQ(Selected(AccountList()), kServers - 1);
  EXPECT_TRUE(InView(AccountList(), kServers - 1));
  EXPECT_EQ(ListCell(AccountList(), kServers - 1, 3), "新的");
}

}  // namespace
}  // namespace tarnwick::test
