/*
 * Drives the running program's main window over a scratch directory seeded with group and account
 * files. It reads back list cells, painted colours, status-bar texts, selector entries and the
 * settings file. The sample rows expire at different day counts, so the tests can see which cells
 * are painted red or grey and how the status bar counts them. Group dialogs are answered by
 * watchers that are registered before the click that opens them.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "fixtures/loopback_ports.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "ui/ui_support.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// COLORREF stores 0x00BBGGRR, so 0x0000FF is pure red and 0x808080 is a mid grey.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;

// Servers whose expiry is today + 10, + 3, + 0 and + 7 days, and one without a date.
std::vector<std::vector<std::string>> SampleServers() {
  return {
      {"10.0.0.1", "3389", "administrator", "A1B2", "香港 1", "香港", "2024-05-13", "100"},
      {"10.0.0.2", "3390", "root", "", "美国", "美国", "2024-05-06", "80元"},
      {"10.0.0.3", "22", "u3", "", "测试", "", "2024-05-03", ""},
      {"10.0.0.4", "3389", "u4", "", "", "", "2024-05-10", "-20"},
      {"10.0.0.5", "3389", "u5", "", "无日期", "", "", "7"},
  };
}

std::vector<std::vector<std::string>> SampleAccounts() {
  return {
      {"mail@example.com", "9F00AA", "12", "邮箱", "2024-05-04", "备用"},
      {"vps-panel", "C0FFEE", "30", "面板", "2024-05-03", ""},
      {"domain", "", "60", "域名", "2024-05-10", "续费提醒"},
  };
}

class MainWindowTest : public ::testing::Test {
 protected:
  HWND ServerList() { return GetDlgItem(running_->hwnd(), IDC_SERVER_LIST); }
  HWND AccountList() { return GetDlgItem(running_->hwnd(), IDC_ACCOUNT_LIST); }
  HWND Selector() { return GetDlgItem(running_->hwnd(), IDC_GROUP_SELECTOR); }
  void Start() { running_ = std::make_unique<RunningProgram>(directory_.path()); }
  std::vector<std::string> SelectorEntries() {
    std::vector<std::string> entries;
    const auto count = SendMessageW(Selector(), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      SendMessageW(Selector(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(Narrow(text));
    }
    return entries;
  }
  void Tick() { SendMessageW(running_->hwnd(), WM_TIMER, IDT_CHECK_TIMER, 0); }

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(MainWindowTest, FirstStartInAnEmptyDirectoryAndSecondStartWithTheSameKey) {
  Start();
  // The first start makes a data key and writes a setting for it, and the test pins the length of
  // each. The second start must recover the same key the first one saved.
  Program& program = running_->program();
  EXPECT_EQ(WindowText(running_->hwnd()), "Tarnwick");
  ASSERT_EQ(program.data_key.size(), 40u);
  const SettingsFile settings(directory_.path() / "config.ini");
  EXPECT_EQ(settings.ReadSetting("配置", "密钥").size(), 89u);
  EXPECT_EQ(SendMessageW(Selector(), CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(ListRows(ServerList()), 0);
  EXPECT_EQ(ListRows(AccountList()), 0);
  EXPECT_EQ(StatusBarText(running_->window(), 0), "Tarnwick");
  EXPECT_EQ(StatusBarText(running_->window(), 1), "服务器数量");
  EXPECT_EQ(StatusBarText(running_->window(), 2), "账号[总数:0 续费:0 停用:0]");
  EXPECT_EQ(running_->window().back_colour().colour(), -16777216);
  EXPECT_EQ(running_->window().text_colour().colour(), 0);
  EXPECT_EQ(ListView_GetBkColor(ServerList()), 0xF0F0F0u);
  EXPECT_EQ(running_->window().CurrentPage(), 0);
  const std::string first_key = program.data_key;
  // Settings are read after the program is destroyed, which is when the colours and the address
  // column width of 140 are expected on disk.
  running_.reset();
  EXPECT_EQ(settings.ReadSetting("配置", "颜色1"), "-16777216");
  EXPECT_EQ(settings.ReadSetting("配置", "颜色2"), "0");
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "服务器地址"), "140");

  Start();
  EXPECT_EQ(running_->program().data_key, first_key);
}

TEST_F(MainWindowTest, ServerRowsFromTheGroupFileWithMasksDaysColoursAndCounts) {
  WriteGroup(directory_.path(), "A", SampleServers());
  Start();
  HWND list = ServerList();
  ASSERT_EQ(ListRows(list), 5);
  // With plain display off, the address and port are masked with stars while the user name shows
  // as stored.
  EXPECT_EQ(ListCell(list, 0, 0), "***.***.***.***");
  EXPECT_EQ(ListCell(list, 0, 1), "*****");
  EXPECT_EQ(ListCell(list, 0, 2), "administrator");
  // No probe has answered yet, or (on a loaded machine, once the check timer ticked) the
  // unreachable address was found offline at once.
  EXPECT_TRUE(ListCell(list, 0, 3) == "" || ListCell(list, 0, 3) == "离线") << ListCell(list, 0, 3);
  EXPECT_EQ(ListCell(list, 0, 5), "香港 1");
  // The bracketed day count follows the date. A row without a date still gets a bracketed count,
  // with nothing before it.
  EXPECT_EQ(ListCell(list, 0, 6), "2024-05-13[10天]");
  EXPECT_EQ(ListCell(list, 1, 6), "2024-05-06[3天]");
  EXPECT_EQ(ListCell(list, 2, 6), "2024-05-03[0天]");
  EXPECT_EQ(ListCell(list, 3, 6), "2024-05-10[7天]");
  EXPECT_EQ(ListCell(list, 4, 6), "[-702849天]");
  EXPECT_EQ(ListCell(list, 1, 7), "美国");
  EXPECT_EQ(ListCell(list, 1, 8), "80元");
  // The counts agree with the painting below. Of five rows, the red row at 3 days counts under 续费,
  // and the grey rows at 0 days and with no date count under 停用.
  EXPECT_EQ(StatusBarText(running_->window(), 1), "服务器[总数:5 续费:1 停用:2]");

  EXPECT_EQ(PaintedCell(list, 1, 6).background, kRed);
  EXPECT_EQ(PaintedCell(list, 1, 6).text, 0u);
  EXPECT_EQ(PaintedCell(list, 2, 6).background, kGrey);
  EXPECT_EQ(PaintedCell(list, 4, 6).background, kGrey);
  // Uncoloured cells, also those of a coloured row, get the list's own colours.
  EXPECT_EQ(PaintedCell(list, 0, 6).background, 0xF0F0F0u);
  EXPECT_EQ(PaintedCell(list, 1, 7).background, 0xF0F0F0u);
  EXPECT_EQ(PaintedCell(list, 1, 5).text, 0u);
}

TEST_F(MainWindowTest, PlainDisplayShowsStoredValuesWithoutReadingFiles) {
  WriteGroup(directory_.path(), "A", SampleServers());
  WriteAccounts(directory_.path(), SampleAccounts());
  Start();
  // The files are removed after start, so anything the lists show next can only come from memory.
  std::filesystem::remove(directory_.path() / PathFromUtf8("A.分组"));
  std::filesystem::remove(directory_.path() / PathFromUtf8("账号.数据"));
  HWND box = GetDlgItem(running_->hwnd(), IDC_PLAIN_DISPLAY);
  // The box is checked before the click so the handler sees it switched on; the unchecking below
  // does the reverse.
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  Click(running_->hwnd(), IDC_PLAIN_DISPLAY);
  EXPECT_EQ(ListCell(ServerList(), 0, 0), "10.0.0.1");
  EXPECT_EQ(ListCell(ServerList(), 1, 1), "3390");
  EXPECT_EQ(ListCell(AccountList(), 0, 0), "mail@example.com");
  EXPECT_NE(ListCell(AccountList(), 0, 1), "**********");
  SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
  Click(running_->hwnd(), IDC_PLAIN_DISPLAY);
  EXPECT_EQ(ListCell(ServerList(), 1, 1), "*****");
  // When masked, account name and password both show the same ten stars whatever their length,
  // while the number column stays readable.
  EXPECT_EQ(ListCell(AccountList(), 0, 0), "**********");
  EXPECT_EQ(ListCell(AccountList(), 0, 1), "**********");
  EXPECT_EQ(ListCell(AccountList(), 0, 2), "12");
}

TEST_F(MainWindowTest, AccountRowsColoursCountsAndMenu) {
  WriteAccounts(directory_.path(), SampleAccounts());
  Start();
  HWND list = AccountList();
  ASSERT_EQ(ListRows(list), 3);
  EXPECT_EQ(ListCell(list, 0, 4), "2024-05-04[1天]");
  EXPECT_EQ(ListCell(list, 1, 4), "2024-05-03[0天]");
  EXPECT_EQ(ListCell(list, 2, 4), "2024-05-10[7天]");
  EXPECT_EQ(ListCell(list, 2, 5), "续费提醒");
  // As on the servers, 1 day is red, 0 days is grey and 7 days is plain, which gives 续费:1 and 停用:1
  // out of three.
  EXPECT_EQ(PaintedCell(list, 0, 4).background, kRed);
  EXPECT_EQ(PaintedCell(list, 1, 4).background, kGrey);
  EXPECT_EQ(PaintedCell(list, 2, 4).background, 0xF0F0F0u);
  EXPECT_EQ(StatusBarText(running_->window(), 2), "账号[总数:3 续费:1 停用:1]");

  HMENU menu = running_->window().PrepareAccountMenu();
  // Without a selection only adding is enabled; selecting row 1 enables changing and deleting.
  EXPECT_EQ(GetMenuState(menu, IDM_ADD_ACCOUNT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(menu, IDM_CHANGE_ACCOUNT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(menu, IDM_DELETE_ACCOUNT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  menu = running_->window().PrepareAccountMenu();
  EXPECT_EQ(GetMenuState(menu, IDM_CHANGE_ACCOUNT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(menu, IDM_DELETE_ACCOUNT, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MainWindowTest, GroupsInCodePageOrderAndPickingOne) {
  WriteGroup(directory_.path(), "默认", {{"10.1.1.1"}});
  WriteGroup(directory_.path(), "b", {{"10.2.2.2"}, {"10.2.2.3"}});
  WriteGroup(directory_.path(), "A", SampleServers());
  // A file named x.分组.分组 loses only its last 分组 extension and lists as x.分组. Being empty, it shows
  // no rows.
  ASSERT_TRUE(WriteFileAtomically(directory_.path() / PathFromUtf8("x.分组.分组"), ""));
  Start();
  // The ASCII names sort before the Chinese one, and the first entry is the one selected at start.
  EXPECT_EQ(SelectorEntries(), (std::vector<std::string>{"A", "b", "x.分组", "默认"}));
  EXPECT_EQ(running_->window().group_selector().Selected(), "A");
  EXPECT_EQ(ListRows(ServerList()), 5);
  SelectComboItem(running_->hwnd(), IDC_GROUP_SELECTOR, 1);
  EXPECT_EQ(ListRows(ServerList()), 2);
  // Both of group b's servers have no date, so both count under 停用.
  EXPECT_EQ(StatusBarText(running_->window(), 1), "服务器[总数:2 续费:0 停用:2]");
  SelectComboItem(running_->hwnd(), IDC_GROUP_SELECTOR, 2);
  EXPECT_EQ(ListRows(ServerList()), 0);
  EXPECT_EQ(StatusBarText(running_->window(), 1), "服务器[总数:0 续费:0 停用:0]");
}

TEST_F(MainWindowTest, CreatingGroupsAndEveryMessage) {
  WriteGroup(directory_.path(), "A", SampleServers());
  WriteGroup(directory_.path(), "默认", {});
  Start();
  auto prompt =
      WhenWindowAppears(L"新建分组", [](HWND box) { return EnterTextAndConfirm(box, L"测试"); });
  Click(running_->hwnd(), IDC_NEW_GROUP);
  // The watcher returns the prompt's text. The new group starts as an empty file, and the
  // selection stays on A.
  EXPECT_EQ(prompt.get(), "请输入分组的名称");
  EXPECT_EQ(ReadWholeFile(directory_.path() / PathFromUtf8("测试.分组")), "");
  EXPECT_EQ(SelectorEntries(), (std::vector<std::string>{"A", "测试", "默认"}));
  EXPECT_EQ(running_->window().group_selector().Selected(), "A");
  EXPECT_EQ(ListRows(ServerList()), 5);

  struct Case {
    const wchar_t* name;
    const char* message;
  };
  // 默认 already exists yet gets the name message, so the name check comes before the existence
  // check. An empty name, a path reaching outside and a name with a colon are refused the same
  // way.
  for (const Case& c : {Case{L"默认", "无法使用此名字"}, Case{L"", "无法使用此名字"},
                        Case{L"..\\outside", "无法使用此名字"}, Case{L"a:b", "无法使用此名字"},
                        Case{L"A", "分组已存在"}, Case{L"测试", "分组已存在"}}) {
    auto input = WhenWindowAppears(L"新建分组", [name = std::wstring(c.name)](HWND box) {
      return EnterTextAndConfirm(box, name);
    });
    auto message = WhenWindowAppears(L"提示", ReadMessageBoxAndConfirm);
    Click(running_->hwnd(), IDC_NEW_GROUP);
    EXPECT_EQ(input.get(), "请输入分组的名称");
    EXPECT_EQ(message.get(), c.message) << Narrow(c.name);
  }
  EXPECT_EQ(SelectorEntries(), (std::vector<std::string>{"A", "测试", "默认"}));
  // Nothing may be written beside the scratch directory for the ..\outside name.
  EXPECT_FALSE(std::filesystem::exists(directory_.path().parent_path() / "outside.分组"));

  auto cancelled = WhenWindowAppears(L"新建分组", CancelDialog);
  Click(running_->hwnd(), IDC_NEW_GROUP);
  // Cancelling leaves the three groups as they were.
  EXPECT_EQ(cancelled.get(), "cancelled");
  EXPECT_EQ(SelectorEntries().size(), 3u);
}

}  // namespace
}  // namespace tarnwick::test
