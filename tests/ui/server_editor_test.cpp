/*
 * Opens the server editor through the add and modify commands and scripts its controls. The tests
 * check the order of validation, what the group file receives, and how the window handles a failed
 * save and the keyboard. Edit either selects a row and runs IDM_MODIFY_SERVER, or runs
 * IDM_ADD_SERVER when there is no index, and hands the steps to the dialog titled 修改 or 添加. After
 * the dialog closes, StoredField and StoredServers read the saved records back so each test can
 * compare the file with what was typed.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "tools/qqwry_writer.h"
#include "ui/dialog_controls_win.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

class ServerEditorTest : public RegisterTest {
 protected:
  // Opens the editor through the server menu (index: "修改服务器" on that row) and runs
  // the steps in it.
  void Edit(std::optional<int> index, std::vector<DialogScript::Step> steps) {
    if (index) {
      Select(ServerList(), *index);
      CommandWithDialog(IDM_MODIFY_SERVER, L"修改", std::move(steps));
    } else {
      CommandWithDialog(IDM_ADD_SERVER, L"添加", std::move(steps));
    }
  }
  std::string StoredField(std::size_t index, std::string_view key) {
    // Text of one field of the record at index, read from the stored group.
    return StoredServers().GetText(RecordFieldPath(index, key));
  }
};

// The date of the picker as yyyymmdd.
int PickedDay(HWND dialog) {
  SYSTEMTIME picked{};
  SendDlgItemMessageW(dialog, IDC_SERVER_EXPIRY, DTM_GETSYSTEMTIME, 0,
                      reinterpret_cast<LPARAM>(&picked));
  // E.g. 2024-05-03 gives 2024*10000 + 5*100 + 3 = 20240503.
  return picked.wYear * 10000 + picked.wMonth * 100 + picked.wDay;
}

void Fill(HWND dialog, const std::vector<std::pair<int, std::wstring>>& boxes) {
  for (const auto& [id, text] : boxes) {
    TypeText(dialog, id, text);
  }
}

TEST_F(ServerEditorTest, AddRefusesEachBrokenRuleInOrderThenAddsTwiceAndStaysOpen) {
  Start({});
  const std::string empty_group = GroupBytes();
  // Each refusal puts the focus into the box to correct.
  struct Case {
    std::wstring address, port, user, password;
    std::string message;
    int box;
  };
  // Each case breaks only the first rule not yet satisfied, so the messages follow the editor's
  // checking order. The last case is port 65536, one above the 65535 that is accepted later.
  const std::vector<Case> cases = {
      {L"", L"3389", L"Administrator", L"pw", "远程IP不能为空!", IDC_SERVER_ADDRESS},
      {L"srv01", L"3389", L"Administrator", L"pw", "请填写正确的IP或域名!", IDC_SERVER_ADDRESS},
      {L"10.0.0.1", L"", L"Administrator", L"pw", "远程端口不能为空!", IDC_SERVER_PORT},
      {L"10.0.0.1", L"3389", L"", L"", "登录用户名不能为空!", IDC_SERVER_USER},
      {L"10.0.0.1", L"3389", L"Administrator", L"", "登录密码不能为空!", IDC_SERVER_PASSWORD},
      {L"10.0.0.1", L"65536", L"Administrator", L"pw", "端口错误", IDC_SERVER_PORT},
  };
  std::vector<DialogScript::Step> steps;
  steps.push_back([&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), "添加");
    EXPECT_EQ(DialogText(dialog, IDOK), "添加");
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_ADDRESS), "");
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_PORT), "3389");
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_USER), "Administrator");
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_FEE), "");
    // The picker starts on the day that later shows as 0 days away in the expiry column.
    EXPECT_EQ(PickedDay(dialog), 20240503);
    EXPECT_EQ(FocusedControl(dialog), IDC_SERVER_ADDRESS);
  });
  for (const Case& c : cases) {
    steps.push_back([&](HWND dialog) {
      Fill(dialog, {{IDC_SERVER_ADDRESS, c.address},
                    {IDC_SERVER_PORT, c.port},
                    {IDC_SERVER_USER, c.user},
                    {IDC_SERVER_PASSWORD, c.password}});
      // Focus is moved to the button first, so the check below proves the refusal moved it to the
      // faulty box.
      FocusControl(dialog, IDOK);
      Click(dialog, IDOK);
      EXPECT_EQ(BalloonText(dialog), c.message);
      EXPECT_EQ(FocusedControl(dialog), c.box) << c.message;
      // A refused add writes nothing to the group file.
      EXPECT_EQ(GroupBytes(), empty_group) << c.message;
    });
  }
  steps.push_back([&](HWND dialog) {
    Fill(dialog, {{IDC_SERVER_ADDRESS, L"192.168.1.10"},
                  {IDC_SERVER_PORT, L"65535"},
                  {IDC_SERVER_USER, L"Administrator"},
                  {IDC_SERVER_PASSWORD, L"密码 1"},
                  {IDC_SERVER_REMARK, L"第一行\r\n第二行"},
                  {IDC_SERVER_FEE, L"30"}});
    Click(dialog, IDOK);
    EXPECT_EQ(BalloonText(dialog), "服务器添加成功,可以继续添加!");
    EXPECT_EQ(ListRows(ServerList()), 1);
    // After a successful add the button stays enabled and the dialog stays open.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    // The window keeps what was typed, for the next server.
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_ADDRESS), "192.168.1.10");
    TypeText(dialog, IDC_SERVER_ADDRESS, L"192.168.1.11");
    Click(dialog, IDOK);
    EXPECT_EQ(ListRows(ServerList()), 2);
  });
  Edit(std::nullopt, std::move(steps));
  // Adding never closes the editor, so the script had to close it.
  EXPECT_TRUE(closed_by_script_);

  const JsonDocument stored = StoredServers();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(stored.GetText("[0].服务器地址"), "192.168.1.10");
  EXPECT_EQ(stored.GetText("[1].服务器地址"), "192.168.1.11");
  EXPECT_EQ(stored.GetText("[1].端口"), "65535");
  // The password is stored encrypted and decrypts with the fixture key to the typed text.
  EXPECT_EQ(DecryptField(stored.GetText("[1].密码"), kDataKey), "密码 1");
  EXPECT_EQ(stored.GetText("[1].备注"), "第一行\r\n第二行");
  EXPECT_EQ(stored.GetText("[1].到期时间"), "2024-05-03");
  // Column 6 shows the date followed by the days left, zero here.
  EXPECT_EQ(ListCell(ServerList(), 1, 6), "2024-05-03[0天]");
}

TEST_F(ServerEditorTest, ModifyShowsTheStoredServerWithItsPasswordAndSavesUnchangedAndCloses) {
  Start({{"10.0.0.1", "3389", "root", "a", "x", "香港", "2024-05-13", "10"},
         {"10.0.0.2", "3390", "admin", "密码 2", "第二台", "机房", "2024-06-01", "80元"}});
  const std::string before = GroupBytes();
  Edit(1, {[&](HWND dialog) {
         EXPECT_EQ(DialogText(dialog, IDOK), "修改");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_ADDRESS), "10.0.0.2");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_PORT), "3390");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_USER), "admin");
         // The password box holds the decrypted password but masks it with '*'.
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_PASSWORD), "密码 2");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_REMARK), "第二台");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_LOCATION), "机房");
         EXPECT_EQ(DialogText(dialog, IDC_SERVER_FEE), "80元");
         EXPECT_EQ(PickedDay(dialog), 20240601);
         HWND password = GetDlgItem(dialog, IDC_SERVER_PASSWORD);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');
         // Each click toggles the mask and announces which display is now on.
         SendDlgItemMessageW(dialog, IDC_SERVER_SHOW_PASSWORD, BM_CLICK, 0, 0);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), 0);
         EXPECT_EQ(BalloonText(dialog), "密码明文显示");
         SendDlgItemMessageW(dialog, IDC_SERVER_SHOW_PASSWORD, BM_CLICK, 0, 0);
         EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');
         EXPECT_EQ(BalloonText(dialog), "密码安全显示");
         Click(dialog, IDOK);
       }});
  // OK on modify closes the editor by itself.
  EXPECT_FALSE(closed_by_script_);
  // Saving an unchanged server leaves the file byte for byte as it was.
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(MainBalloon(), "服务器修改成功!");
}

TEST_F(ServerEditorTest, UnknownLocationsAreLookedUpAgainAndUnknownAddressesKept) {
  const std::vector<ipdb::QqwryRange> ranges = {{0x0A000000, 0x0A0000FF, "\xB1\xB1\xBE\xA9", "A"},
                                                {0x0B000000, 0x0B0000FF, "B", "C"}};
  // The location database is written before start, so the editor has something to look addresses
  // up in.
  ASSERT_TRUE(WriteFileAtomically(directory_.path() / "qqwry.dat", ipdb::BuildQqwry(ranges)));
  Start({{"10.0.0.1", "3389", "root", "a", "x", "未知", "2024-05-13", ""},
         {"10.0.0.2", "3389", "root", "a", "x", "未知IP", "2024-05-13", ""}});
  // Both servers are saved unchanged. Only the location 未知 is replaced by a lookup, while 未知IP is
  // kept as stored.
  for (const int index : {0, 1}) {
    Edit(index, {[](HWND dialog) { Click(dialog, IDOK); }});
  }
  EXPECT_EQ(StoredField(0, "归属"), "北京A");
  EXPECT_EQ(StoredField(1, "归属"), "未知IP");
  EXPECT_EQ(ListCell(ServerList(), 0, 7), "北京A");
}

TEST_F(ServerEditorTest, APickedDateIsStoredAsDayAndAnUnreadableOneIsKept) {
  Start({{"10.0.0.1", "3389", "root", "a", "x", "", "2024-05-13", ""},
         {"10.0.0.2", "3389", "root", "a", "x", "", "永久", ""}});
  // The user clicks the year of the picker and steps it up with the arrow key, which the
  // dialog leaves to the picker.
  Edit(0, {[](HWND dialog) {
             SetActiveWindow(dialog);
             HWND picker = GetDlgItem(dialog, IDC_SERVER_EXPIRY);
             SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             SendMessageW(picker, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
             // Up raises the clicked field by one, so 2024-05-13 is saved as 2025-05-13.
             SendMessageW(picker, WM_KEYDOWN, VK_UP, 1);
             SendMessageW(picker, WM_KEYUP, VK_UP, 0xC0000001);
           },
           [](HWND dialog) { Click(dialog, IDOK); }});
  // 永久 is not a date; saving this server unchanged keeps the text as it is.
  Edit(1, {[](HWND dialog) { Click(dialog, IDOK); }});
  EXPECT_EQ(StoredField(0, "到期时间"), "2025-05-13");
  EXPECT_EQ(StoredField(1, "到期时间"), "永久");
}

TEST_F(ServerEditorTest, AFailedSaveIsReportedAndTheEditorKeepsWhatWasTyped) {
  Start({{"10.0.0.1", "3389", "root", "a", "x", "", "2024-05-13", ""}});
  const std::string before = GroupBytes();
  // Another program holds the group file open and lets others only read it.
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("g.分组")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Sharing only read access makes the editor's write of the group file fail while this handle is
  // open.
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Edit(0, {[&](HWND dialog) {
             TypeText(dialog, IDC_SERVER_REMARK, L"新的备注");
             Click(dialog, IDOK);
             EXPECT_EQ(BalloonText(dialog), "保存失败，数据未写入!");
             EXPECT_EQ(DialogText(dialog, IDC_SERVER_REMARK), "新的备注");
             // Releasing the lock here lets the OK in the second step save.
             CloseHandle(lock);
             // The failed save left both the file and the list's remark column as they were.
             EXPECT_EQ(GroupBytes(), before);
             EXPECT_EQ(ListCell(ServerList(), 0, 5), "x");
           },
           [](HWND dialog) { Click(dialog, IDOK); }});
  EXPECT_FALSE(closed_by_script_);
  // The retry stored the remark that was still in the box.
  EXPECT_EQ(StoredField(0, "备注"), "新的备注");
}

TEST_F(ServerEditorTest, KeyboardTabsInReadingOrderEnterPressesTheButtonEscCloses) {
  Start({});
  // Focus starts in the address box. Each Tab should reach the next control in this list, and the
  // last one wraps back to the address.
  const std::vector<int> order = {
      IDC_SERVER_PORT,          IDC_SERVER_USER,     IDC_SERVER_PASSWORD,
      IDC_SERVER_SHOW_PASSWORD, IDC_SERVER_REMARK,   IDC_SERVER_EXPIRY,
      IDC_SERVER_FEE,           IDC_SERVER_LOCATION, IDOK,
      IDC_SERVER_ADDRESS};
  std::vector<DialogScript::Step> steps;
  for (const int expected : order) {
    // Keys are posted, so each check runs as a later step, after the dialog has handled the key.
    steps.push_back([](HWND dialog) { PostKey(dialog, VK_TAB); });
    steps.push_back([expected](HWND dialog) { EXPECT_EQ(FocusedControl(dialog), expected); });
  }
  // Ctrl+Enter in the remark starts a new line, Enter presses the button.
  steps.push_back([](HWND dialog) {
    Fill(dialog, {{IDC_SERVER_ADDRESS, L"10.1.1.1"}, {IDC_SERVER_PASSWORD, L"pw"}});
    FocusControl(dialog, IDC_SERVER_REMARK);
    BYTE state[256] = {};
    state[VK_CONTROL] = 0x80;
    // Ctrl stays marked down while the posted Enter is handled, and it is cleared in the next
    // step.
    SetKeyboardState(state);
    PostKey(dialog, VK_RETURN);
  });
  steps.push_back([](HWND dialog) {
    BYTE state[256] = {};
    SetKeyboardState(state);
    // Ctrl+Enter put a line break into the remark instead of pressing the button.
    EXPECT_EQ(DialogText(dialog, IDC_SERVER_REMARK), "\r\n");
    PostKey(dialog, VK_RETURN);
  });
  steps.push_back([&](HWND dialog) {
    EXPECT_EQ(BalloonText(dialog), "服务器添加成功,可以继续添加!");
    EXPECT_EQ(ListRows(ServerList()), 1);
    TypeText(dialog, IDC_SERVER_ADDRESS, L"10.1.1.2");
    // Esc closes the editor without adding the second address, so one server is stored.
    PostKey(dialog, VK_ESCAPE);
  });
  Edit(std::nullopt, std::move(steps));
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(RecordCount(StoredServers()), 1u);
  EXPECT_EQ(StoredField(0, "备注"), "\r\n");
}

}  // namespace
}  // namespace tarnwick::test
