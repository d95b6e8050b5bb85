// The import window "导入" driven through its controls: a paste read into the preview,
// ticks turned over with Space, an import into the group on show or into a new group, and
// a save that fails.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

#include <future>
#include <string>
#include <vector>

#include "app/resource.h"
#include "connect/profile_password_win.h"
#include "store/account_document.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "ui/clipboard_win.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

class ServerImportWindowTest : public RegisterTest {
 protected:
  void StartWithOneServer() { Start({{"1.1.1.1", "3389", "admin", "pw", "first", "", "", ""}}); }

  // Types the text into the paste box and reads it at once, as the pause after typing does.
  static void Paste(HWND dialog, const std::wstring& text) {
    TypeText(dialog, IDC_IMPORT_TEXT, text);
    // SendMessageW calls the dialog procedure directly, so the paste is read before Paste returns
    // and without waiting for a real timer.
    SendMessageW(dialog, WM_TIMER, IDT_IMPORT_TEXT_QUIET, 0);
  }
  static HWND Preview(HWND dialog) { return GetDlgItem(dialog, IDC_IMPORT_PREVIEW); }
  static std::string Summary(HWND dialog) { return DialogText(dialog, IDC_IMPORT_SUMMARY); }

  // The group is read back from disk through a fresh document, and g is the group that
  // StartWithOneServer made.
  std::vector<std::string> StoredAddresses(std::string_view group = "g") const {
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup(group);
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
      addresses.push_back(reader.servers().GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }
  std::string GroupOnShow() const {
    // GetDlgItemTextW cuts longer names to 63 characters plus the terminator.
    wchar_t text[64] = {};
    GetDlgItemTextW(running_->hwnd(), IDC_GROUP_SELECTOR, text, 64);
    return Narrow(text);
  }
};

const std::wstring kPaste = L"1.1.1.1 admin pw\r\n2.2.2.2:3390 admin pw2 东京\r\n300.1.1.1 x y\r\n";

TEST_F(ServerImportWindowTest, APasteIsPreviewedTickedWithSpaceAndImportedIntoTheGroup) {
  StartWithOneServer();
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入",
                    {[&](HWND dialog) {
                       EXPECT_EQ(FocusedControl(dialog), IDC_IMPORT_TEXT);
                       Paste(dialog, kPaste);
                       ASSERT_EQ(ListRows(Preview(dialog)), 3);
                       EXPECT_EQ(ListCell(Preview(dialog), 0, 7), "重复");
                       EXPECT_EQ(ListCell(Preview(dialog), 1, 0), "2.2.2.2");
                       // The password column shows a mask, not the password.
                       EXPECT_EQ(ListCell(Preview(dialog), 1, 3), "******");
                       EXPECT_EQ(ListCell(Preview(dialog), 1, 7), "新");
                       EXPECT_EQ(ListCell(Preview(dialog), 2, 7), "无法识别: 地址不对: 300.1.1.1");
                       // Only new rows start ticked, so 1 is ticked.
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       // Space ticks the selected duplicate, and a second Space unticks it; the
                       // unreadable row takes no tick.
                       SetFocus(Preview(dialog));
                       // The list view acts on its selected, focused row when Space is pressed, so
                       // row 0 gets both states.
                       ListView_SetItemState(Preview(dialog), 0, LVIS_SELECTED | LVIS_FOCUSED,
                                             LVIS_SELECTED | LVIS_FOCUSED);
                       // The key is posted, so it is handled only after this step returns. The
                       // next step then checks the count, going from 1 to 2.
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 2 台");
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       // Index -1 clears the state on every row, so only row 2 is selected next.
                       ListView_SetItemState(Preview(dialog), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
                       ListView_SetItemState(Preview(dialog), 2, LVIS_SELECTED | LVIS_FOCUSED,
                                             LVIS_SELECTED | LVIS_FOCUSED);
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       // The unreadable row takes no tick, so the count stays at 1.
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       PostKey(dialog, VK_RETURN);
                     }});
  // Enter acts as the import button.
  EXPECT_FALSE(closed_by_script_) << "Enter imports and closes the window";
  // Only the one ticked new server is added. The duplicate and the unreadable line make the 2
  // skipped lines.
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"1.1.1.1", "2.2.2.2"}));
  const JsonDocument stored = StoredServers();
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "端口")), "3390");
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "备注")), "东京");
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "到期时间")), "2024-06-03")
      << "a server the paste names no date for expires a month from today, not today";
  EXPECT_EQ(ListRows(ServerList()), 2);
  EXPECT_EQ(MainBalloon(), "已导入 1 台服务器，跳过 2 行");
}

TEST_F(ServerImportWindowTest, ANewGroupIsCreatedShownAndHoldsTheImport) {
  StartWithOneServer();
  const std::string before = GroupBytes();
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入", {[&](HWND dialog) {
                      Paste(dialog, kPaste);
                      SendDlgItemMessageW(dialog, IDC_IMPORT_TO_NEW, BM_SETCHECK, BST_CHECKED, 0);
                      SendDlgItemMessageW(dialog, IDC_IMPORT_TO_CURRENT, BM_SETCHECK, BST_UNCHECKED,
                                          0);
                      Click(dialog, IDC_IMPORT_TO_NEW);
                      EXPECT_EQ(Summary(dialog), "共 3 行: 新 2，重复 0，无法识别 1；已勾选 2 台")
                          << "nothing repeats a server of a new group";
                      TypeText(dialog, IDC_IMPORT_NEW_GROUP, L"g");
                      Click(dialog, IDOK);
                      // Taking a name that already exists is refused with a message, and the
                      // window stays open for another name.
                      EXPECT_EQ(BalloonText(dialog), "分组已存在");
                      TypeText(dialog, IDC_IMPORT_NEW_GROUP, L"新组");
                      Click(dialog, IDOK);
                    }});
  EXPECT_FALSE(closed_by_script_);
  // Group g's file is left byte for byte as it was.
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(StoredAddresses("新组"), (std::vector<std::string>{"1.1.1.1", "2.2.2.2"}));
  EXPECT_EQ(MainBalloon(), "已导入 2 台服务器，跳过 1 行");
  // After the import the main window shows the new group and its 2 servers.
  EXPECT_EQ(GroupOnShow(), "新组");
  EXPECT_EQ(ListRows(ServerList()), 2);
}

TEST_F(ServerImportWindowTest, AFailedSaveIsToldAndTheGroupFileStaysAsItWas) {
  StartWithOneServer();
  const std::string before = GroupBytes();
  // Read sharing only, so writing g.分组 fails while the handle is open.
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("g.分组")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入", {[&](HWND dialog) {
                      Paste(dialog, L"5.5.5.5 admin pw\r\n");
                      Click(dialog, IDOK);
                      EXPECT_EQ(BalloonText(dialog), "保存失败，数据未写入!");
                      // The handle is released inside the step so that the file can be read again
                      // before the test's later checks.
                      EXPECT_EQ(ListRows(Preview(dialog)), 1) << "the window keeps its rows";
                      CloseHandle(lock);
                    }});
  // The failed save leaves the window open, and the script has to close it.
  EXPECT_TRUE(closed_by_script_);
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(ListRows(ServerList()), 1);
}

// A provider's mail forwarded: eight labelled blocks (one with a label nothing knows), a
// spreadsheet table with a column nothing knows, servers one a line, a line that tries
// to be one, and the chat around them.
const std::wstring kMixedMail =
    L"您好，您订购的服务器已开通，详情如下：\r\n"
    L"\r\n"
    L"服务器IP：10.0.1.1\r\n远程端口：3390\r\n登录账号：administrator\r\n密码：Pa:ss1\r\n"
    L"到期日：2025-07-01\r\n月费(元)：120\r\n"
    L"\r\n"
    L"IP地址：10.0.1.2  端口：3389  用户：admin  密码：pw2\r\n"
    L"主机：10.0.1.3\r\n账号：admin\r\n密码：pw3\r\n机房：洛杉矶\r\n说明：备用机\r\n"
    L"\r\n"
    L"IP：10.0.1.4\r\n用户名：admin\r\n密码：pw4\r\n过期时间：2025/8/1\r\n"
    L"\r\n"
    L"IP：10.0.1.5，账号：admin，密码：pw5，价格：99\r\n"
    L"IP：10.0.1.6，账号：admin，密码：pw6\r\n"
    L"\r\n"
    L"服务器IP：10.0.1.7\r\n密码：pw7\r\n到期：2025-09-01\r\n"
    L"服务器IP：10.0.1.8\r\n密码：pw8\r\n"
    L"\r\n"
    L"另外按表格整理了一批：\r\n"
    L"IP\t端口\t用户名\t密码\t到期时间\t费用(元)\t线路\r\n"
    L"10.0.2.1\t3389\tAdministrator\tt1\t2025-10-01\t50\tCN2\r\n"
    L"10.0.2.2\t3389\tAdministrator\tt2\t2025-10-01\t50\tCN2\r\n"
    L"10.0.2.3\t\tAdministrator\tt3\t\t\t\r\n"
    L"\r\n"
    L"还有几台是一行一台：\r\n"
    L"10.0.3.1:3389----administrator----r1\r\n"
    L"10.0.3.2 | admin | r2 | 东京\r\n"
    L"10.0.3.3\tadmin\tr3\r\n"
    L"10.0.3.300 admin r4\r\n"
    L"\r\n"
    L"有问题请随时联系。\r\n"
    L"客服小王\r\n";

// Ctrl+V in the box, as the box receives it.
void PasteFromClipboard(HWND dialog, const std::wstring& text) {
  // ASSERT_TRUE in a void helper returns only from the helper, and the test then goes on. The text
  // goes to the clipboard as UTF-8, and WM_PASTE asks the box to paste it.
  ASSERT_TRUE(CopyTextToClipboard(dialog, Narrow(text)));
  SendDlgItemMessageW(dialog, IDC_IMPORT_TEXT, WM_PASTE, 0, 0);
}

// Runs the dialog's own timers, which fill the box with a paste a part at a time, until
// the box holds as many characters as the text (the script's ticks wait meanwhile).
void LetTheBoxFill(HWND dialog, const std::wstring& text) {
  // Only this dialog's WM_TIMER messages are dispatched. The loop sleeps 5 ms when none is queued
  // and gives up after 2000 rounds. GetWindowTextLengthW counts UTF-16 units, as
  // std::wstring::size does.
  HWND box = GetDlgItem(dialog, IDC_IMPORT_TEXT);
  for (int round = 0;
       round < 2000 && static_cast<std::size_t>(GetWindowTextLengthW(box)) < text.size(); ++round) {
    MSG message{};
    if (PeekMessageW(&message, dialog, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      Sleep(5);
    }
  }
}

bool IsShown(HWND dialog, int id) {
  return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

TEST_F(ServerImportWindowTest, AMixedMailPastedIsPreviewedAtOnceWithEveryLineAccountedFor) {
  StartWithOneServer();
  CommandWithDialog(
      IDM_IMPORT_SERVERS, L"导入",
      {[&](HWND dialog) {
         // The other-lines button and the unknown-column picker stay hidden until a paste gives
         // them something to show.
         EXPECT_FALSE(IsShown(dialog, IDC_IMPORT_OTHER_LINES));
         EXPECT_FALSE(IsShown(dialog, IDC_IMPORT_UNKNOWN_NAME));
         PasteFromClipboard(dialog, kMixedMail);
         // No pause after typing: the preview is there when the paste returns.
         ASSERT_EQ(ListRows(Preview(dialog)), 15);
         // Eight servers come from the labelled blocks and lines, three from the table and four
         // from the one-a-line part, which makes 15.
         const std::vector<std::string> addresses = {
             "10.0.1.1", "10.0.1.2", "10.0.1.3", "10.0.1.4", "10.0.1.5",
             "10.0.1.6", "10.0.1.7", "10.0.1.8", "10.0.2.1", "10.0.2.2",
             "10.0.2.3", "10.0.3.1", "10.0.3.2", "10.0.3.3", "10.0.3.300"};
         for (int row = 0; row < 15; ++row) {
           EXPECT_EQ(ListCell(Preview(dialog), row, 0), addresses[static_cast<std::size_t>(row)]);
         }
         EXPECT_EQ(ListCell(Preview(dialog), 0, 5), "2025-07-01");
         EXPECT_EQ(ListCell(Preview(dialog), 0, 6), "120");
         EXPECT_EQ(ListCell(Preview(dialog), 14, 7), "无法识别: 地址不对: 10.0.3.300");
         // The 6 lines of other text are the greeting, 机房：洛杉矶, the two lines introducing the table
         // and the one-a-line part, and the two closing lines.
         EXPECT_EQ(Summary(dialog),
                   "共 15 行: 新 14，重复 0，无法识别 1，其他文字 6 行；已勾选 14 台");
         EXPECT_TRUE(IsShown(dialog, IDC_IMPORT_OTHER_LINES));
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_UNKNOWN_LABEL), "未识别的列：机房、线路");
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_UNDATED_LABEL), "9 台没有到期时间，设为：");
       },
       [&](HWND dialog) {
         // The box takes the whole paste, and can be edited again.
         LetTheBoxFill(dialog, kMixedMail);
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_TEXT), Narrow(kMixedMail));
         EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, IDC_IMPORT_TEXT), GWL_STYLE) & ES_READONLY, 0);
         // 线路 is read as the remark.
         SelectComboItem(dialog, IDC_IMPORT_UNKNOWN_NAME, 1);
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_UNKNOWN_NAME), "线路");
         SelectComboItem(dialog, IDC_IMPORT_UNKNOWN_FIELD, 5);
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_UNKNOWN_FIELD), "备注");
         EXPECT_EQ(ListCell(Preview(dialog), 8, 4), "CN2");
         EXPECT_EQ(DialogText(dialog, IDC_IMPORT_UNKNOWN_LABEL),
                   "未识别的列：机房、线路（作为备注）");
         // The servers without a date get 2024-07-01 instead of a month from today.
         NMDATETIMECHANGE change{};
         change.nmhdr.hwndFrom = GetDlgItem(dialog, IDC_IMPORT_UNDATED);
         change.nmhdr.idFrom = IDC_IMPORT_UNDATED;
         change.nmhdr.code = DTN_DATETIMECHANGE;
         change.dwFlags = GDT_VALID;
         change.st = SYSTEMTIME{2024, 7, 1, 1, 0, 0, 0, 0};
         // WM_NOTIFY takes the control's ID as wParam and the header as lParam.
         SendMessageW(dialog, WM_NOTIFY, IDC_IMPORT_UNDATED, reinterpret_cast<LPARAM>(&change));
         Click(dialog, IDOK);
       }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(MainBalloon(), "已导入 14 台服务器，跳过 1 行");
  const JsonDocument stored = StoredServers();
  ASSERT_EQ(RecordCount(stored), 15u);
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "到期时间")), "2025-07-01");
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "费用")), "120");
  EXPECT_EQ(stored.GetText(RecordFieldPath(2, "到期时间")), "2024-07-01");
  EXPECT_EQ(stored.GetText(RecordFieldPath(4, "到期时间")), "2025-08-01");
  EXPECT_EQ(stored.GetText(RecordFieldPath(9, "备注")), "CN2");
}

TEST_F(ServerImportWindowTest, TheLinesThatAreNoServerAreShownInAMessage) {
  StartWithOneServer();
  std::future<std::string> other_lines;
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入", {[&](HWND dialog) {
                      PasteFromClipboard(dialog, kMixedMail);
                      // The watcher is started before the click that opens the message box, which
                      // it reads and confirms.
                      other_lines = WhenWindowAppears(L"其他文字", ReadMessageBoxAndConfirm);
                      Click(dialog, IDC_IMPORT_OTHER_LINES);
                    }});
  ASSERT_TRUE(other_lines.valid());
  const std::string shown = other_lines.get();
  EXPECT_TRUE(shown.starts_with("以下 6 行不是服务器，未导入：")) << shown;
  for (const char* line :
       {"您好，您订购的服务器已开通，详情如下：", "机房：洛杉矶", "另外按表格整理了一批：",
        "还有几台是一行一台：", "有问题请随时联系。", "客服小王"}) {
    EXPECT_NE(shown.find(line), std::string::npos) << line;
  }
}

TEST_F(ServerImportWindowTest, CtrlVInTheMainWindowShowsThePreviewFirstAndTheBoxFillsAfter) {
  StartWithOneServer();
  std::wstring paste;
  for (int i = 1; i <= 2000; ++i) {
    paste += L"10.9." + std::to_wstring(i / 256) + L"." + std::to_wstring(i % 256) +
             L":3389----Administrator----Pw" + std::to_wstring(i) + L"\r\n";
  }
  ASSERT_TRUE(CopyTextToClipboard(running_->hwnd(), Narrow(paste)));
  CommandWithDialog(IDM_PASTE_SERVERS, L"导入",
                    {[&](HWND dialog) {
                       // The preview is already full when the window's first step runs, and the
                       // focus is on the preview, not the box.
                       EXPECT_EQ(ListRows(Preview(dialog)), 2000);
                       EXPECT_EQ(FocusedControl(dialog), IDC_IMPORT_PREVIEW);
                     },
                     [&](HWND dialog) {
                       LetTheBoxFill(dialog, paste);
                       EXPECT_EQ(DialogText(dialog, IDC_IMPORT_TEXT), Narrow(paste));
                       // A change typed afterwards is read as before.
                       Paste(dialog, L"5.5.5.5 admin pw\r\n");
                       EXPECT_EQ(ListRows(Preview(dialog)), 1);
                     }});
  // Nothing is imported, so the script closes the window.
  EXPECT_TRUE(closed_by_script_);
}

TEST_F(ServerImportWindowTest, TheWindowGrowsWithItsPreviewAndTheStateShowsTheWholeReason) {
  StartWithOneServer();
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入", {[&](HWND dialog) {
                      Paste(dialog, L"10.0.0.1 admin pw\r\n300.1.1.1 x y\r\n");
                      const std::wstring reason = Widen(ListCell(Preview(dialog), 1, 7));
                      // The state column is at least as wide as the longest reason it shows, so
                      // the whole reason can be read.
                      EXPECT_GT(ListView_GetColumnWidth(Preview(dialog), 7),
                                ListView_GetStringWidth(Preview(dialog), reason.c_str()));
                      const auto bounds = [&](int id) {
                        RECT rect{};
                        GetWindowRect(GetDlgItem(dialog, id), &rect);
                        return rect;
                      };
                      RECT frame{};
                      GetWindowRect(dialog, &frame);
                      const RECT preview = bounds(IDC_IMPORT_PREVIEW);
                      const RECT import = bounds(IDOK);
                      const RECT files = bounds(IDC_IMPORT_FILES);
                      const RECT label = bounds(IDC_IMPORT_TEXT_LABEL);
                      // The layout is checked straight after SetWindowPos, so the controls must be
                      // moved while it runs.
                      SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 200,
                                   frame.bottom - frame.top + 150, SWP_NOMOVE | SWP_NOZORDER);
                      GetWindowRect(dialog, &frame);
                      const int dx = 200;
                      const int dy = 150;
                      // The preview stretches right and down, the import button follows both
                      // edges, the files button moves right only, and the label stays put.
                      EXPECT_EQ(bounds(IDC_IMPORT_PREVIEW).right, preview.right + dx);
                      EXPECT_EQ(bounds(IDC_IMPORT_PREVIEW).bottom, preview.bottom + dy);
                      EXPECT_EQ(bounds(IDC_IMPORT_PREVIEW).left, preview.left);
                      EXPECT_EQ(bounds(IDOK).left, import.left + dx);
                      EXPECT_EQ(bounds(IDOK).top, import.top + dy);
                      EXPECT_EQ(bounds(IDC_IMPORT_FILES).left, files.left + dx);
                      EXPECT_EQ(bounds(IDC_IMPORT_FILES).top, files.top);
                      EXPECT_EQ(bounds(IDC_IMPORT_TEXT_LABEL).left, label.left);
                      // It gets no smaller than it opened.
                      MINMAXINFO limits{};
                      // The structure starts zeroed, and the dialog fills in ptMinTrackSize, which
                      // must equal the size the window opened with (the new frame less 200 and
                      // 150).
                      SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
                      EXPECT_EQ(limits.ptMinTrackSize.x, frame.right - frame.left - dx);
                      EXPECT_EQ(limits.ptMinTrackSize.y, frame.bottom - frame.top - dy);
                    }});
}

// Files dropped on the main window, as the shell hands them over.
HGLOBAL DroppedFiles(const std::vector<std::filesystem::path>& files) {
  // Each path ends with a NUL, and one more ends the list, so two files give a\0b\0\0.
  std::wstring list;
  for (const std::filesystem::path& file : files) {
    list += file.wstring() + L'\0';
  }
  list += L'\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return memory;
}

TEST_F(ServerImportWindowTest, DroppedProfilesAndCsvFilesAreImportedWithTheirPasswords) {
  StartWithOneServer();
  const std::filesystem::path profile = directory_.path() / PathFromUtf8("东京.rdp");
  const std::filesystem::path csv = directory_.path() / "list.csv";
  // The profile's password line holds pw9 protected as a profile would hold it, and the port comes
  // with the address.
  ASSERT_TRUE(WriteFileAtomically(profile,
                                  "full address:s:9.9.9.9:3390\r\nusername:s:admin\r\n"
                                  "password 51:b:" +
                                      ProtectProfilePassword("pw9") + "\r\n"));
  // The CSV brings a server with a user but no password.
  ASSERT_TRUE(WriteFileAtomically(csv, "IP,User\r\n8.8.8.8,root\r\n"));
  // The script is made before the drop, because the window opens inside the SendMessageW that
  // follows.
  DialogScript script(L"导入", {[&](HWND dialog) {
                        ASSERT_EQ(ListRows(Preview(dialog)), 2);
                        EXPECT_EQ(ListCell(Preview(dialog), 0, 0), "9.9.9.9");
                        EXPECT_EQ(ListCell(Preview(dialog), 0, 7), "新");
                        EXPECT_EQ(ListCell(Preview(dialog), 1, 0), "8.8.8.8");
                        Click(dialog, IDOK);
                      }});
  SendMessageW(running_->hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DroppedFiles({profile, csv})), 0);
  EXPECT_TRUE(script.finished());
  // The dropped files are imported in the order they were dropped, after g's existing server.
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"1.1.1.1", "9.9.9.9", "8.8.8.8"}));
  const JsonDocument stored = StoredServers();
  // The password is stored encrypted with kDataKey, and it decrypts to the pw9 the profile held.
  EXPECT_EQ(DecryptField(stored.GetText(RecordFieldPath(1, "密码")), kDataKey), "pw9");
  // The profile's file name, without .rdp, becomes the remark.
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "备注")), "东京");
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "端口")), "3390");
}

}  // namespace
}  // namespace tarnwick::test
