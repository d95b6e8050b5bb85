// Sorting the lists by a column, and commands on several selected rows: delete, move to
// another group, select all, and the keys that move a server.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "app/resource.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/settings_file.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

// These are server list column indices: port in column 1, remark in 5 and expiry time in 6.
constexpr int kAddress = 0;
constexpr int kPort = 1;
constexpr int kRemark = 5;
constexpr int kTime = 6;

// Stored order: address, port, user, password, remark, location, expiry, fee.
std::vector<std::vector<std::string>> FourServers() {
  // Remarks a to d identify the rows in the checks below. The dates give expiry order d, c, a,
  // with b undated, and the addresses mix short and long numeric parts with a host name.
  return {{"10.0.0.10", "3389", "u1", "p1", "a", "", "2024-05-20", "100"},
          {"9.1.1.1", "22", "u2", "p2", "b", "", "", "5"},
          {"host.example", "3390", "u3", "p3", "c", "", "2024-05-04", "12.5"},
          {"10.0.0.2", "443", "u4", "p4", "d", "", "2024-05-01", ""}};
}

// Start, inherited from RegisterTest, writes the servers to group g, the group StoredAddresses
// reads by default.
class SortAndSelectionTest : public RegisterTest {
 protected:
  void ClickHeader(HWND list, int column) {
    const HWND header = ListView_GetHeader(list);
    RECT item{};
    ASSERT_TRUE(Header_GetItemRect(header, column, &item));
    // The click lands at the centre of the header item's rectangle, in header client coordinates;
    // PumpMessages then lets the resulting notifications reach the list.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
    PumpMessages();
  }
  std::vector<std::string> Column(HWND list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < ListRows(list); ++row) {
      cells.push_back(ListCell(list, row, column));
    }
    return cells;
  }
  // The header's sort arrow of a column: 1 up, -1 down, 0 none.
  int Arrow(HWND list, int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    // HDF_SORTUP is tested first, so a format carrying both flags would read as 1.
    return (item.fmt & HDF_SORTUP) != 0 ? 1 : (item.fmt & HDF_SORTDOWN) != 0 ? -1 : 0;
  }
  void SelectRows(HWND list, std::initializer_list<int> rows) {
    // ListView_SetItemState below only adds the selected state to each listed row, so every other
    // row keeps whatever state Select(list, -1) leaves.
    Select(list, -1);
    for (const int row : rows) {
      ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  std::vector<std::string> StoredAddresses(std::string_view group = "g") {
    // Reads the group file from disk with its own AccountDocument and the default pass phrase, so
    // the result reflects what was saved, not what the window shows.
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup(group);
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
      addresses.push_back(reader.servers().GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }
};

TEST_F(SortAndSelectionTest, AHeaderClickSortsUpThenDownThenBackWithoutTouchingTheFile) {
  Start(FourServers());
  const std::string before = GroupBytes();
  const HWND list = ServerList();
  // Ascending by expiry: d 05-01, c 05-04, a 05-20, then b, which has no date.
  ClickHeader(list, kTime);
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"d", "c", "a", "b"}))
      << "undated last";
  EXPECT_EQ(Arrow(list, kTime), 1);
  ClickHeader(list, kTime);
  // Descending reverses the dated rows to a, c, d, but b without a date stays last.
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(Arrow(list, kTime), -1);
  ClickHeader(list, kTime);
  // A third click drops the sort, giving back stored order and no arrow.
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Arrow(list, kTime), 0);

  ClickHeader(list, kAddress);
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"b", "d", "a", "c"}))
      << "by address parts";
  EXPECT_EQ(Arrow(list, kAddress), 1);
  ClickHeader(list, kPort);
  // Ports 22, 443, 3389 and 3390 happen to give the same order; clicking a new column clears the
  // arrow on the old one.
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"b", "d", "a", "c"}))
      << "ports as numbers";
  EXPECT_EQ(Arrow(list, kAddress), 0);
  // Sorting only changes the view, so the group file bytes are unchanged.
  EXPECT_EQ(GroupBytes(), before);
}

TEST_F(SortAndSelectionTest, WhileSortedTheCommandsActOnTheRowTheUserSees) {
  Start(FourServers());
  const HWND list = ServerList();
  ClickHeader(list, kTime);
  // The first row shown is "d" (10.0.0.2), the last record stored.
  Select(list, 0);
  // Row 0 of the sorted view is the fourth stored record, so the copied address shows that
  // commands map shown rows to stored records.
  Command(IDM_COPY_ADDRESS);
  EXPECT_EQ(Clipboard(), "10.0.0.2");

  const std::string before = GroupBytes();
  Focus(list);
  PressKey(running_->window(), VK_DOWN);
  // Moving a server with the arrow keys is refused while sorted, and nothing is written.
  EXPECT_EQ(MainBalloon(), "排序时不能移动");
  EXPECT_EQ(GroupBytes(), before);

  Select(list, 1);  // "c"
  Command(IDM_DELETE_SERVER);
  // Shown row 1 is c, host.example, and it is the one removed from the file, while the view keeps
  // its sort.
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.10", "9.1.1.1", "10.0.0.2"}));
  EXPECT_EQ(Column(list, kRemark), (std::vector<std::string>{"d", "a", "b"})) << "still sorted";
}

TEST_F(SortAndSelectionTest, TheSortIsKeptForTheNextRun) {
  Start(FourServers());
  ClickHeader(ServerList(), kTime);
  ClickHeader(ServerList(), kTime);
  running_->Close();
  // After two clicks the saved value names column 6 and the descending direction.
  EXPECT_EQ(SettingsFile(directory_.path() / "config.ini").ReadSetting("远程桌面列表", "排序"),
            "6,降序");
  running_ = std::make_unique<RunningProgram>(directory_.path());
  // The new program restores the descending expiry order and its arrow from that setting.
  EXPECT_EQ(Column(ServerList(), kRemark), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(Arrow(ServerList(), kTime), -1);
}

// Several rows are deleted in one save after a question whose default answer is No; the
// row after them is selected. One row is deleted without a question.
TEST_F(SortAndSelectionTest, SeveralSelectedAreDeletedInOneSaveAfterAQuestionAndUpDownMovesNone) {
  Start(FourServers(),
        {{"a1", "p", "1", "", "", ""}, {"a2", "p", "2", "", "", ""}, {"a3", "p", "3", "", "", ""}});
  const HWND list = ServerList();
  SelectRows(list, {0, 2});
  const std::string before = GroupBytes();
  Focus(list);
  PressKey(running_->window(), VK_DOWN);
  EXPECT_EQ(GroupBytes(), before) << "nothing moves with two selected";

  std::string question;
  {
    DialogScript enter(L"删除服务器", {[&question](HWND box) {
                         question = DialogText(box, 0xFFFF);
                         PostKey(box, VK_RETURN);
                       }});
    // Enter picks the box's default button, No here, so the file is unchanged and the box is
    // closed by the program rather than by the script.
    PressKey(running_->window(), VK_DELETE);
    EXPECT_TRUE(enter.finished());
    EXPECT_FALSE(enter.closed_by_script()) << "Enter answered";
  }
  EXPECT_EQ(question, "删除选中的 2 台服务器？");
  EXPECT_EQ(GroupBytes(), before) << "Enter answers No";
  {
    DialogScript yes(L"删除服务器", {[](HWND box) { Click(box, IDYES); }});
    PressKey(running_->window(), VK_DELETE);
    EXPECT_TRUE(yes.finished());
  }
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"9.1.1.1", "10.0.0.2"}));
  EXPECT_EQ(MainBalloon(), "已删除 2 台服务器");
  EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0) << "the row after the first";

  {
    DialogScript none(L"删除服务器", {});
    PressKey(running_->window(), VK_DELETE);
    // With one row selected the delete happens without a question, so the script never runs.
    EXPECT_FALSE(none.finished()) << "one row: no question";
  }
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{"10.0.0.2"});

  running_->window().ShowPage(kAccountPage);
  Focus(AccountList());
  // Ctrl+A on the focused account list selects all three accounts before the selection is narrowed
  // to two.
  PressKey(running_->window(), 'A', kCtrl);
  EXPECT_EQ(ListView_GetSelectedCount(AccountList()), 3u);
  SelectRows(AccountList(), {0, 1});
  CommandWithDialog(IDM_DELETE_ACCOUNT, L"删除账号", {[&question](HWND box) {
                      question = DialogText(box, 0xFFFF);
                      Click(box, IDYES);
                    }});
  EXPECT_EQ(question, "删除选中的 2 个账号？");
  const JsonDocument accounts = StoredAccounts();
  ASSERT_EQ(RecordCount(accounts), 1u);
  EXPECT_EQ(accounts.GetText(RecordFieldPath(0, "账号")), "a3");
  // The one account left, a3, is selected.
  EXPECT_EQ(ListView_GetNextItem(AccountList(), -1, LVNI_SELECTED), 0);
}

// While sorted, the row after a block is the one after it in the order shown.
TEST_F(SortAndSelectionTest, WhileSortedTheRowShownAfterTheDeletedRowsIsSelected) {
  Start(FourServers());
  const HWND list = ServerList();
  // Deletes d and c, the first two shown; a, the row shown after them, ends up at index 0 and
  // selected.
  ClickHeader(list, kTime);  // d, c, a, b
  SelectRows(list, {0, 1});
  CommandWithDialog(IDM_DELETE_SERVER, L"删除服务器", {[](HWND box) { Click(box, IDYES); }});
  ASSERT_EQ(Column(list, kRemark), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);
}

TEST_F(SortAndSelectionTest, SelectedServersMoveToAnotherGroupAndAFailedTargetLosesNone) {
  // Group h is the only group besides g, so it is the single move target.
  WriteGroup(directory_.path(), "h", {{"8.8.8.8", "3389", "", "", "", "", "", ""}});
  Start(FourServers());
  const HWND list = ServerList();

  // A locked target: nothing is written anywhere and the servers stay.
  const std::string source = GroupBytes();
  // Opened with read sharing only, so the program cannot write h's file while this handle is open.
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("h.分组")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  SelectRows(list, {1, 3});
  running_->window().PrepareServerMenu();
  Command(IDM_MOVE_TO_GROUP_FIRST);
  EXPECT_EQ(MainBalloon(), "保存失败，数据未写入!");
  // The failed write to the target leaves the source unchanged too, so no server is lost or
  // doubled.
  EXPECT_EQ(GroupBytes(), source);
  CloseHandle(lock);
  EXPECT_EQ(StoredAddresses("h"), std::vector<std::string>{"8.8.8.8"});

  SelectRows(list, {1, 3});
  const HMENU menu = running_->window().PrepareServerMenu();
  // Submenu 5 lists the move targets; with only h besides g it holds one item, the first target
  // id.
  const HMENU targets = GetSubMenu(menu, 5);
  ASSERT_EQ(GetMenuItemCount(targets), 1);
  EXPECT_EQ(GetMenuItemID(targets, 0), static_cast<UINT>(IDM_MOVE_TO_GROUP_FIRST));
  Command(IDM_MOVE_TO_GROUP_FIRST);
  EXPECT_EQ(MainBalloon(), "已将 2 台服务器移动到分组“h”");
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.10", "host.example"}));
  // The moved servers are appended after h's existing one in their stored order, and the source
  // keeps the other two.
  EXPECT_EQ(StoredAddresses("h"), (std::vector<std::string>{"8.8.8.8", "9.1.1.1", "10.0.0.2"}));
  EXPECT_EQ(ListRows(list), 2);
}

}  // namespace
}  // namespace tarnwick::test
