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
#include <vector>

#include "accounts/account_rows.h"
#include "app/resource.h"
#include "servers/server_rows.h"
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
}

// The editor works on the servers as shown: they are read again once it is closed.
TEST_F(OutsideChangeTest, AChangeWaitsWhileAModalWindowIsOpen) {
  Start(kServers);
  std::vector<int> rows_while_open;
  std::vector<DialogScript::Step> steps = {[&](HWND) {
    WriteGroup(directory_.path(), "g", {kServers[0], kServers[1]});
  }};
  // About 1.5 s of the editor's message loop, the watch's timers among its messages.
  for (int tick = 0; tick < 50; ++tick) {
    steps.push_back([&](HWND) { rows_while_open.push_back(ListRows(ServerList())); });
  }
  CommandWithDialog(IDM_ADD_SERVER, L"添加", steps);
  EXPECT_EQ(rows_while_open, std::vector<int>(50, 3));
  EXPECT_TRUE(WaitFor([&] { return ListRows(ServerList()) == 2; }));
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

TEST_F(OutsideChangeTest, TheAccountFileChangedOutsideIsShownWithTheSameAccountSelected) {
  Start(kServers, kAccounts);
  Select(AccountList(), 2);
  WriteAccounts(directory_.path(), {Account("戊", "e"), kAccounts[0], kAccounts[2]});
  ASSERT_TRUE(WaitFor([&] { return AccountRemarks() == std::vector<std::string>{"e", "a", "c"}; }));
  EXPECT_EQ(SelectedRow(AccountList()), 2) << "丙 is selected still";
  EXPECT_EQ(Remarks(), (std::vector<std::string>{"一", "二", "三"}));
}

}  // namespace
}  // namespace tarnwick::test
