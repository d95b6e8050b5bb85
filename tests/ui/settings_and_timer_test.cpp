/*
 * Drives a live program window through its message handlers to check the settings dialog, list
 * columns and colours, the check timer, fee statistics, reachability probes and the stored key
 * check. Each test seeds files in a scratch directory, through SettingsFile or the group and
 * account writers, before Start creates the RunningProgram. It then sends messages straight to the
 * main window and reads back control state, status text or the settings file. Dialogs and message
 * boxes are handled by callbacks registered with WhenWindowAppears before the action that opens
 * them, and their results come back through futures. Closing the settings dialog or destroying the
 * program is what writes settings back, so file checks come after those steps.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "fixtures/default_settings.h"
#include "fixtures/loopback_ports.h"
#include "fixtures/scratch_directory.h"
#include "ui/ui_support.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// Every helper but Settings reaches the window through running_, so Start must have run first.
class SettingsAndTimerTest : public ::testing::Test {
 protected:
  HWND ServerList() { return GetDlgItem(running_->hwnd(), IDC_SERVER_LIST); }
  HWND AccountList() { return GetDlgItem(running_->hwnd(), IDC_ACCOUNT_LIST); }
  // Each call replaces running_, destroying any earlier program first; the new program reads
  // whatever files are already in the scratch directory.
  void Start() { running_ = std::make_unique<RunningProgram>(directory_.path()); }
  // Gives a fresh view of config.ini on each call, so it can seed values before Start and read
  // what a close wrote afterwards.
  SettingsFile Settings() const { return SettingsFile(directory_.path() / "config.ini"); }
  // Sends the check timer's message synchronously, so its work is done when this returns and no
  // real timer has to fire.
  void Tick() { SendMessageW(running_->hwnd(), WM_TIMER, IDT_CHECK_TIMER, 0); }
  // TabCtrl_SetCurSel does not send TCN_SELCHANGE itself, so the notification the main window acts
  // on is built and sent by hand after the selection changes.
  void ShowTab(int page) {
    HWND tabs = GetDlgItem(running_->hwnd(), IDC_TABS);
    TabCtrl_SetCurSel(tabs, page);
    NMHDR header{tabs, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(running_->hwnd(), WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
  }
  // Reads status bar part 3, where the expiry notice is shown.
  std::string Notice() { return StatusBarText(running_->window(), 3); }

  ScratchDirectory directory_;
  // Declared after directory_, so it is destroyed first: the program closes and writes its
  // settings while the scratch directory still exists.
  std::unique_ptr<RunningProgram> running_;
};

// The states of the settings window's controls in a line: the radio buttons, the five
// boxes, then the selections of the four lists.
std::string ReadSettingsWindow(HWND dialog) {
  std::string state;
  for (int id : {IDC_FULL_SCREEN, IDC_WINDOW_MODE, IDC_CONNECTION_BAR, IDC_CLIPBOARD, IDC_RECONNECT,
                 IDC_COMPRESSION, IDC_WALLPAPER}) {
    // Gives seven characters, one per button in list order, e.g. "1011111" for the defaults.
    state += IsDlgButtonChecked(dialog, id) == BST_CHECKED ? '1' : '0';
  }
  for (int id : {IDC_FORCE_LOGIN, IDC_AUDIO, IDC_KEYS, IDC_PROBE_MODE}) {
    // CB_GETCURSEL gives -1 when a list has no selection, which is how out-of-range stored values
    // show up.
    state += " " + std::to_string(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
  }
  return state;
}

std::string SelectedText(HWND dialog, int id) {
  // The buffer is zero-filled, so the result is empty when nothing is copied into it.
  wchar_t text[128] = {};
  const auto item = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
  return Narrow(text);
}

std::string ReadAndClose(HWND dialog) {
  std::string state = ReadSettingsWindow(dialog);
  // Posted rather than sent, so the dialog closes through its own queue after the state has been
  // read; the close is what writes the settings.
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  return state;
}

TEST_F(SettingsAndTimerTest, SettingsWindowDefaultsAndWhatClosingWrites) {
  Start();
  auto shown = WhenWindowAppears(L"功能设置", [](HWND dialog) {
    const std::string texts =
        SelectedText(dialog, IDC_FORCE_LOGIN) + "/" + SelectedText(dialog, IDC_AUDIO) + "/" +
        SelectedText(dialog, IDC_KEYS) + "/" + SelectedText(dialog, IDC_PROBE_MODE);
    return ReadAndClose(dialog) + " " + texts;
  });
  Click(running_->hwnd(), IDC_SETTINGS);
  // The list selections 2 2 2 0 match the texts read at those positions; the settings file is
  // checked only after the close has written it.
  EXPECT_EQ(shown.get(), "1011111 2 2 2 0 不使用/不播放声音/只在全屏模式下应用/TCP");
  const SettingsFile settings = Settings();
  for (const auto& setting : testing::kDefaultSettings) {
    // Every entry of kDefaultSettings must exist after the close; "missing" makes an absent key
    // fail, and the key name is printed on failure.
    EXPECT_EQ(settings.ReadSetting(setting.section, setting.key, "missing"), setting.value)
        << setting.key;
  }
}

// Seeds 窗口模式 with 7 and 强制模式 with 5 to see how out-of-range stored values are shown and then
// written back.
TEST_F(SettingsAndTimerTest, OutOfRangeValuesAndAChangedWindowRoundTrip) {
  const SettingsFile settings = Settings();
  settings.WriteSetting("RDP", "窗口模式", "7");
  settings.WriteSetting("RDP", "强制模式", "5");
  settings.WriteSetting("RDP", "剪贴板", "0");
  Start();
  auto shown = WhenWindowAppears(L"功能设置", ReadAndClose);
  Click(running_->hwnd(), IDC_SETTINGS);
  // With 窗口模式 at 7 the first button is unchecked and the second checked, 剪贴板 0 clears the fourth
  // character, and 强制模式 5 leaves its list with no selection, -1.
  EXPECT_EQ(shown.get(), "0110111 -1 2 2 0");
  // Closing rewrites both values from the dialog, so the out-of-range inputs come back as "1" and
  // "-1".
  EXPECT_EQ(settings.ReadSetting("RDP", "窗口模式"), "1");
  EXPECT_EQ(settings.ReadSetting("RDP", "强制模式"), "-1");

  auto changed = WhenWindowAppears(L"功能设置", [](HWND dialog) {
    SendDlgItemMessageW(dialog, IDC_WINDOW_MODE, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageW(dialog, IDC_FULL_SCREEN, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(dialog, IDC_WALLPAPER, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageW(dialog, IDC_FORCE_LOGIN, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dialog, IDC_AUDIO, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageW(dialog, IDC_PROBE_MODE, CB_SETCURSEL, 1, 0);
    return ReadAndClose(dialog);
  });
  Click(running_->hwnd(), IDC_SETTINGS);
  // Full screen is now checked, window mode and wallpaper unchecked, and the lists sit at 0, 1, 2
  // and 1, matching the values read from the file below.
  EXPECT_EQ(changed.get(), "1010110 0 1 2 1");
  EXPECT_EQ(settings.ReadSetting("RDP", "窗口模式"), "0");
  EXPECT_EQ(settings.ReadSetting("RDP", "桌面背景"), "0");
  EXPECT_EQ(settings.ReadSetting("RDP", "强制模式"), "0");
  EXPECT_EQ(settings.ReadSetting("RDP", "音频播放"), "1");
  EXPECT_EQ(settings.ReadSetting("配置", "测速模式"), "1");
  // The options in memory follow the file at once.
  EXPECT_EQ(running_->program().connection.options.force_login, "0");
  EXPECT_EQ(running_->program().connection.probe_mode, 1);
  EXPECT_EQ(running_->program().probe_mode.load(), 1);
}

TEST_F(SettingsAndTimerTest, ColumnWidthsAndColoursRestoredAppliedAndSaved) {
  const SettingsFile settings = Settings();
  settings.WriteSetting("远程桌面列表", "备注", "321");
  settings.WriteSetting("远程桌面列表", "端口", "-3");
  settings.WriteSetting("账号管理列表", "记录", "77");
  settings.WriteSetting("配置", "颜色1", "65280");
  settings.WriteSetting("配置", "颜色2", "255");
  Start();
  // Column 5 takes the stored 321, while the stored -3 for column 1 falls back to 60, which is
  // also what is saved on close.
  EXPECT_EQ(ListView_GetColumnWidth(ServerList(), 5), 321);
  EXPECT_EQ(ListView_GetColumnWidth(ServerList(), 1), 60);
  EXPECT_EQ(ListView_GetColumnWidth(AccountList(), 5), 77);
  // 65280 is 0x00FF00 and 255 is 0x0000FF; the first colour setting paints both lists' backgrounds
  // and the second the text.
  EXPECT_EQ(ListView_GetBkColor(ServerList()), 0x00FF00u);
  EXPECT_EQ(ListView_GetBkColor(AccountList()), 0x00FF00u);
  EXPECT_EQ(ListView_GetTextColor(AccountList()), 0x0000FFu);

  // Choosing "no colour" (the first item) in the first picker gives light grey, not white;
  // the second picker acts on both lists too.
  SelectComboItem(running_->hwnd(), IDC_BACK_COLOUR, 0);
  // The picker holds -16777216 as the colour, not the grey the lists are painted with.
  EXPECT_EQ(running_->window().back_colour().colour(), -16777216);
  EXPECT_EQ(ListView_GetBkColor(ServerList()), 0xF0F0F0u);
  EXPECT_EQ(ListView_GetBkColor(AccountList()), 0xF0F0F0u);
  SelectComboItem(running_->hwnd(), IDC_TEXT_COLOUR, 0);
  EXPECT_EQ(ListView_GetTextColor(ServerList()), 0u);
  EXPECT_EQ(ListView_GetTextColor(AccountList()), 0u);

  // The width is changed on the control itself, so the saved 99 shows that widths are read from
  // the list at close, not from start-up values.
  ListView_SetColumnWidth(AccountList(), 0, 99);
  running_.reset();
  // Both colours are saved on close from the picker choices, and 备注 keeps its 321.
  EXPECT_EQ(settings.ReadSetting("配置", "颜色1"), "-16777216");
  EXPECT_EQ(settings.ReadSetting("配置", "颜色2"), "-16777216");
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "备注"), "321");
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "端口"), "60");
  EXPECT_EQ(settings.ReadSetting("账号管理列表", "账号/名称"), "99");
}

TEST_F(SettingsAndTimerTest, ExpiryNoticeFollowsTheOpenTab) {
  WriteGroup(directory_.path(), "A", {{"10.0.0.1", "3389", "", "", "", "", "2024-05-05"}});
  WriteAccounts(directory_.path(), {{"a", "", "", "", "2024-05-03"}});
  Start();
  Tick();
  // The server expiring 2024-05-05 raises the notice while the server tab is shown.
  EXPECT_EQ(Notice(), "有服务器将到期，请注意查看！");
  ShowTab(1);
  EXPECT_TRUE(IsWindowVisible(AccountList()));
  EXPECT_FALSE(IsWindowVisible(ServerList()));
  Tick();
  // With the account tab shown, the same tick leaves the notice empty even though an account dated
  // 2024-05-03 is seeded.
  EXPECT_EQ(Notice(), "");
  WriteAccounts(directory_.path(), {{"a", "", "", "", "2024-05-08"}});
  ShowTab(0);
  Tick();
  // The accounts are rewritten before switching back, and the server notice returns on the next
  // tick once tab 0 is shown.
  EXPECT_EQ(Notice(), "有服务器将到期，请注意查看！");
}

TEST_F(SettingsAndTimerTest, FeeStatisticsOfTheLoadedGroupEveryGroupAndTheAccounts) {
  WriteGroup(directory_.path(), "A",
             {{"10.0.0.1", "", "", "", "", "", "2024-05-03", "150元"},
              {"10.0.0.2", "", "", "", "", "", "2024-05-05", "-20"},
              {"10.0.0.3", "", "", "", "", "", "2025-01-01", "100"}});
  WriteGroup(directory_.path(), "B", {{"10.0.1.1", "", "", "", "", "", "2024-05-03", "7"}});
  WriteAccounts(directory_.path(), {{"a", "", "30", "", "2024-05-04"}, {"b", "", "", "", ""}});
  Start();
  auto box = WhenWindowAppears(L"费用统计", ReadMessageBoxAndConfirm);
  Click(running_->hwnd(), IDC_FEE_STATISTICS);
  // Group A totals 150 + (-20) + 100 = 230, with "150元" counted as 150; the 2024-05-03 fee counts
  // as expired, the 2024-05-05 fee as expiring, and the 2025 one as neither. Group B's 7 makes 237
  // in total and 157 expired. The accounts total only a's 30, counted as expiring, because b has
  // no fee.
  EXPECT_EQ(box.get(),
            "服务器 - A\r\n总费用：230\r\n将到期：-20\r\n已到期：150\r\n\r\n"
            "全部分组\r\n总费用：237\r\n将到期：-20\r\n已到期：157\r\n\r\n"
            "账号\r\n总费用：30\r\n将到期：30\r\n已到期：0");
}

TEST_F(SettingsAndTimerTest, ProbeResultsLandInTheirRows) {
  testing::LoopbackPort open(testing::LoopbackPort::Kind::kOpen);
  testing::LoopbackPort closed(testing::LoopbackPort::Kind::kClosed);
  // An open port, a closed port and a name under .invalid, which never resolves, give three
  // different probe outcomes.
  WriteGroup(directory_.path(), "A",
             {{"127.0.0.1", std::to_string(open.port())},
              {"127.0.0.1", std::to_string(closed.port())},
              {"no-such-host.invalid", "3389"}});
  Start();
  HWND list = ServerList();
  Tick();
  // Probes finish off the window thread, so messages are pumped until all three status cells are
  // filled.
  ASSERT_TRUE(PumpUntil([&] {
    return !ListCell(list, 0, 3).empty() && !ListCell(list, 1, 3).empty() &&
           !ListCell(list, 2, 3).empty();
  }));
  EXPECT_EQ(ListCell(list, 0, 3), "在线");
  EXPECT_TRUE(ListCell(list, 0, 4).ends_with("ms"));
  EXPECT_EQ(ListCell(list, 1, 3), "离线");
  // The refused port and the unresolved host get these fixed texts, while row 0 only has to end in
  // ms.
  EXPECT_EQ(ListCell(list, 1, 4), "-4ms");
  EXPECT_EQ(ListCell(list, 2, 4), "-2ms");
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  ListView_GetItem(list, &item);
  // The reachable row gets image 1 and the refused one image 0.
  EXPECT_EQ(item.iImage, 1);
  item.iItem = 1;
  ListView_GetItem(list, &item);
  EXPECT_EQ(item.iImage, 0);
}

TEST_F(SettingsAndTimerTest, ResultOfAProbeStartedBeforeARefillIsDropped) {
  testing::LoopbackPort silent(testing::LoopbackPort::Kind::kNeverAnswering);
  WriteGroup(directory_.path(), "A", {{"127.0.0.1", std::to_string(silent.port())}});
  Start();
  Tick();
  // The port never answers, so one probe stays busy while the refresh refills the list.
  ASSERT_TRUE(PumpUntil([&] { return running_->program().pool.BusyCount() == 1; }));
  SendMessageW(running_->hwnd(), WM_COMMAND, IDM_REFRESH_LIST, 0);
  ASSERT_TRUE(PumpUntil([&] { return running_->program().pool.IsIdle(); }));
  PumpMessages();
  // Once the pool is idle and pending messages are handled, the late result has not been written
  // into the refilled row.
  EXPECT_EQ(ListCell(ServerList(), 0, 3), "");
  EXPECT_EQ(ListCell(ServerList(), 0, 4), "");
}

TEST_F(SettingsAndTimerTest, AStoredKeyThatFailsItsCheckIsReportedOnce) {
  Settings().WriteSetting("配置", "密钥", "0011223344ABCDEFGHI");
  // Registered before Start because the warning is raised during start-up.
  auto warning = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
  Start();
  ASSERT_TRUE(PumpUntil(
      [&] { return warning.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(warning.get(), "数据密钥校验失败，已保存的密码将无法解密！");
  EXPECT_EQ(running_->program().data_key, "");
  // The failed key is reported and dropped from memory, but its stored text is left as it was.
  EXPECT_EQ(Settings().ReadSetting("配置", "密钥"), "0011223344ABCDEFGHI");
}

}  // namespace
}  // namespace tarnwick::test
