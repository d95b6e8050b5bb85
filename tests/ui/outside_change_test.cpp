// Register files changed by another program while Tarnwick runs: the watch of the program
// directory shows them anew, keeps the selected record and the scroll position, lists
// group files that appear or vanish, and leaves the program's own saves alone.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "accounts/account_rows.h"
#include "app/resource.h"
#include "servers/conflict_copy_servers.h"
#include "servers/server_resources.h"
#include "servers/server_rows.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "ui/list_scroll_win.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Servers on the loopback only; the remark tells them apart in the list.
std::vector<std::string> Server(int number, std::string remark) {
  return {"127.0.0." + std::to_string(number % 250 + 1), std::to_string(40000 + number),
          "u" + std::to_string(number), "", std::move(remark)};
}
std::vector<std::string> Account(std::string name, std::string remark) {
  return {std::move(name), "", "", std::move(remark)};
}

const Records kServers = {Server(1, "一"), Server(2, "二"), Server(3, "三")};
const Records kAccounts = {Account("甲", "a"), Account("乙", "b"), Account("丙", "c")};

// How long the tests wait for the watch: far longer than it takes.
constexpr int kWatchLimitMilliseconds = 10000;

class OutsideChangeTest : public RegisterTest {
 protected:
  MainWindow& Window() { return running_->window(); }
  std::vector<std::string> Column(HWND list, int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < ListRows(list); ++row) {
      texts.push_back(ListCell(list, row, column));
    }
    return texts;
  }
  std::vector<std::string> Remarks() const { return Column(ServerList(), kServerRemarkColumn); }
  std::vector<std::string> AccountRemarks() const {
    return Column(AccountList(), kAccountRemarkColumn);
  }
  static int SelectedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }
  bool WaitFor(const std::function<bool()>& condition) {
    return PumpUntil(condition, kWatchLimitMilliseconds);
  }
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
};

TEST_F(OutsideChangeTest, AGroupWrittenOutsideIsShownWithTheSameServerSelected) {
  Start(kServers);
  Select(ServerList(), 1);
  const auto written = std::chrono::steady_clock::now();
  WriteGroup(directory_.path(), "g",
             {Server(9, "新"), kServers[0], Server(2, "二 改"), kServers[2]});
  ASSERT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 4; }));
  const auto shown =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - written);
  std::printf("outside write of a group to its list shown: %.0f ms\n", shown.count());
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"新", "一", "二 改", "三"}));
  EXPECT_EQ(StatusBarText(Window(), kStatusNotice), "已重新读取：分组文件“g”已被其他程序修改");
  EXPECT_EQ(SelectedRow(ServerList()), 2) << "the same server, one row lower";
  EXPECT_TRUE(StatusBarText(Window(), kStatusServers).starts_with("服务器[总数:4 "));
}

TEST_F(OutsideChangeTest, TheListKeepsItsScrollPositionAndLosesTheSelectionOfAServerGone) {
  Records many;
  for (int number = 0; number < 150; ++number) {
    many.push_back(Server(number, "第 " + std::to_string(number)));
  }
  Start(many);
  ScrollRowToTop(ServerList(), 60);
  ASSERT_EQ(FirstRowInView(ServerList()), 60);
  Select(ServerList(), 70);
  Records changed = many;
  changed[10][4] = "改";
  WriteGroup(directory_.path(), "g", changed);
  ASSERT_TRUE(WaitFor([&] { return ListCell(ServerList(), 10, kServerRemarkColumn) == "改"; }));
  EXPECT_EQ(FirstRowInView(ServerList()), 60);
  EXPECT_EQ(SelectedRow(ServerList()), 70);

  changed.erase(changed.begin() + 70);
  WriteGroup(directory_.path(), "g", changed);
  ASSERT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 149; }));
  EXPECT_EQ(SelectedRow(ServerList()), -1) << "the selected server is gone";
  EXPECT_EQ(FirstRowInView(ServerList()), 60);
}

// After each own save an outside change of the other register is waited for: by the time
// it is shown, the watch has looked at everything that came before it.
TEST_F(OutsideChangeTest, TheProgramsOwnSavesAreNotReadAgain) {
  Start(kServers, kAccounts);
  Select(ServerList(), 0);
  Command(IDM_DELETE_SERVER);
  ASSERT_EQ(Remarks(), (std::vector<std::string>{"二", "三"}));
  const auto servers_filled = Window().server_list().fill_generation();
  // A temporary file beside the group, written in parts as a copying tool does.
  {
    std::ofstream partial(File("g.分组.tmp-0123456789ABCDEF"), std::ios::binary);
    partial << "part";
    partial.flush();
    partial << "ial";
  }
  WriteAccounts(directory_.path(), {Account("丁", "d")});
  ASSERT_TRUE(WaitFor([&] { return AccountRemarks() == std::vector<std::string>{"d"}; }));
  EXPECT_EQ(Window().server_list().fill_generation(), servers_filled);

  Select(AccountList(), 0);
  Command(IDM_DELETE_ACCOUNT);
  ASSERT_EQ(ListRows(AccountList()), 0);
  const auto accounts_filled = Window().account_list().fill_generation();
  WriteGroup(directory_.path(), "g", kServers);
  ASSERT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 3; }));
  EXPECT_EQ(Window().account_list().fill_generation(), accounts_filled);
}

TEST_F(OutsideChangeTest, GroupFilesThatAppearOrVanishChangeTheSelector) {
  WriteGroup(directory_.path(), "A", {Server(20, "A 一")});
  Start(kServers);
  SelectComboItem(running_->hwnd(), IDC_GROUP_SELECTOR, 1);
  ASSERT_EQ(Window().group_selector().Selected(), "g");
  const auto filled = Window().server_list().fill_generation();

  WriteGroup(directory_.path(), "h", {Server(30, "h 一"), Server(31, "h 二")});
  ASSERT_TRUE(WaitFor([&] {
    return Window().group_selector().Entries() == std::vector<std::string>{"A", "g", "h"};
  }));
  EXPECT_EQ(Window().group_selector().Selected(), "g");
  EXPECT_EQ(Window().server_list().fill_generation(), filled) << "the group on show is as it was";

  std::filesystem::remove(File("A.分组"));
  ASSERT_TRUE(WaitFor([&] {
    return Window().group_selector().Entries() == std::vector<std::string>{"g", "h"};
  }));
  EXPECT_EQ(Window().group_selector().Selected(), "g");
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"一", "二", "三"}));

  std::filesystem::remove(File("g.分组"));
  ASSERT_TRUE(WaitFor(
      [&] { return Window().group_selector().Entries() == std::vector<std::string>{"h"}; }));
  EXPECT_EQ(Window().group_selector().Selected(), "h");
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"h 一", "h 二"})) << "the group left shows";
  EXPECT_EQ(StatusBarText(Window(), kStatusNotice), "分组文件“g”已被其他程序删除或移走");
}

// The lists follow the folder while the editor is open: a group file written outside is
// shown at once, and a new group file reaches the selector. The editor is driven from a
// helper thread, so that the test thread stays in the editor's own message loop.
TEST_F(OutsideChangeTest, TheListAndTheSelectorFollowTheFolderWhileTheEditorIsOpen) {
  Start(kServers);
  std::vector<std::string> remarks_while_open;
  std::vector<std::string> groups_while_open;
  std::string note_while_open;
  bool editor_open = false;
  auto editor = WhenWindowAppears(L"添加", [&](HWND dialog) {
    WriteGroup(directory_.path(), "g", {kServers[0], kServers[1], kServers[2], Server(4, "四")});
    WriteGroup(directory_.path(), "h", {Server(30, "h 一")});
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kWatchLimitMilliseconds);
    while (std::chrono::steady_clock::now() < end &&
           (ListRows(ServerList()) != 4 || Window().group_selector().Entries().size() != 2)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    remarks_while_open = Remarks();
    groups_while_open = Window().group_selector().Entries();
    note_while_open = StatusBarText(Window(), kStatusNotice);
    editor_open = IsWindowVisible(dialog) != FALSE;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return std::string("closed");
  });
  Command(IDM_ADD_SERVER);
  ASSERT_EQ(editor.get(), "closed");
  EXPECT_TRUE(editor_open);
  EXPECT_EQ(remarks_while_open, (std::vector<std::string>{"一", "二", "三", "四"}));
  EXPECT_EQ(groups_while_open, (std::vector<std::string>{"g", "h"}));
  EXPECT_EQ(note_while_open, "已重新读取：分组文件“g”已被其他程序修改");
  EXPECT_EQ(Window().group_selector().Selected(), "g");
}

// A command that asks before it acts holds the rows it read: the list is read again once
// the question is answered.
TEST_F(OutsideChangeTest, AChangeWaitsWhileACommandAsksAboutTheRowsItRead) {
  Records many;
  for (int number = 0; number < 12; ++number) {
    many.push_back(Server(number, "第 " + std::to_string(number)));
  }
  Start(many);
  Command(IDM_SELECT_ALL);
  std::vector<int> rows_while_asked;
  auto answer = WhenWindowAppears(L"Tarnwick", [&](HWND box) {
    WriteGroup(directory_.path(), "g", {many[0]});
    // The question stays open a while, the watch's timers among its messages.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    return std::string("asked");
  });
  Command(IDM_CONNECT_SERVER);
  ASSERT_EQ(answer.get(), "asked");
  EXPECT_EQ(ListRows(ServerList()), 12) << "not read again while the question was open";
  EXPECT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 1; }));
}

// While another program holds the file, the list stays as it is (rather than empty) and
// the file is read once it is free.
TEST_F(OutsideChangeTest, AGroupFileHeldByAnotherProgramIsReadOnceItIsFree) {
  Start(kServers);
  WriteGroup(directory_.path(), "g", {kServers[2]});
  const HANDLE held = CreateFileW(File("g.分组").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(PumpUntil([&] { return ListRows(ServerList()) != 3; }, 1500));
  EXPECT_EQ(MainBalloon(), "");
  CloseHandle(held);
  EXPECT_TRUE(WaitFor([&] { return Remarks() == std::vector<std::string>{"三"}; }));
}

// Two program folders kept equal by a sync tool both added servers: the tool's conflict
// copy is no group of its own, its servers are offered in the import window, and after
// the merge the copy lies in 备份.
TEST_F(OutsideChangeTest, AConflictCopyIsOfferedForMergingAndThenMovedIntoTheBackups) {
  Start(kServers);
  const std::string copy = "g (冲突副本 2024-05-03 101010)";
  std::vector<std::vector<std::string>> imported_rows;
  auto question = WhenWindowAppears(L"合并冲突副本", [](HWND box) {
    HWND text_control = GetDlgItem(box, 0xFFFF);
    if (text_control == nullptr) {
      text_control = GetDlgItem(box, 100);
    }
    const std::string text = WindowText(text_control);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    return text;
  });
  auto import = WhenWindowAppears(L"导入", [](HWND window) {
    const HWND preview = GetDlgItem(window, IDC_IMPORT_PREVIEW);
    std::string addresses;
    for (int row = 0; row < ListRows(preview); ++row) {
      addresses += ListCell(preview, row, 0) + ";";
    }
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return addresses;
  });
  WriteGroup(directory_.path(), copy,
             {kServers[0], kServers[1], Server(4, "四"), kServers[2], Server(5, "五")});
  ASSERT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 5; }));
  EXPECT_EQ(question.get(), ConflictCopyQuestion(copy, "g", 2));
  EXPECT_EQ(import.get(), "127.0.0.5;127.0.0.6;");
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"一", "二", "三", "四", "五"}));
  EXPECT_EQ(Window().group_selector().Entries(), std::vector<std::string>{"g"});
  ASSERT_TRUE(WaitFor([&] { return !std::filesystem::exists(File(copy + ".分组")); }));
  EXPECT_EQ(ListVersions(directory_.path(), copy + ".分组").size(), 1u) << "the copy is in 备份";
}

// A copy that holds nothing its group does not goes into 备份 without a question.
TEST_F(OutsideChangeTest, AConflictCopyWithNothingNewIsMovedIntoTheBackupsAtTheStart) {
  const std::string copy = "g-DESKTOP-7H2K9QF";
  Start(kServers, {},
        [&](Program&, MainWindow&) { WriteGroup(directory_.path(), copy, {kServers[1]}); });
  ASSERT_TRUE(WaitFor([&] { return !std::filesystem::exists(File(copy + ".分组")); }));
  EXPECT_EQ(StatusBarText(Window(), kStatusNotice), ConflictCopyKeptNote(copy, "g"));
  EXPECT_EQ(Window().group_selector().Entries(), std::vector<std::string>{"g"});
  EXPECT_EQ(ListVersions(directory_.path(), copy + ".分组").size(), 1u);
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"一", "二", "三"}));
}

TEST_F(OutsideChangeTest, TheAccountFileChangedOutsideIsShownWithTheSameAccountSelected) {
  Start(kServers, kAccounts);
  Select(AccountList(), 2);
  WriteAccounts(directory_.path(), {Account("戊", "e"), kAccounts[0], kAccounts[2]});
  ASSERT_TRUE(WaitFor([&] { return AccountRemarks() == std::vector<std::string>{"e", "a", "c"}; }));
  EXPECT_EQ(SelectedRow(AccountList()), 2) << "丙 is selected still";
  EXPECT_EQ(StatusBarText(Window(), kStatusNotice), "已重新读取：账号文件已被其他程序修改");
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"一", "二", "三"}));
}

}  // namespace
}  // namespace tarnwick::test
