// The import window "导入" driven through its controls: a paste read into the preview,
// ticks turned over with Space, an import into the group on show or into a new group, and
// a save that fails.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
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
    SendMessageW(dialog, WM_TIMER, IDT_IMPORT_TEXT_QUIET, 0);
  }
  static HWND Preview(HWND dialog) { return GetDlgItem(dialog, IDC_IMPORT_PREVIEW); }
  static std::string Summary(HWND dialog) { return DialogText(dialog, IDC_IMPORT_SUMMARY); }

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
                       EXPECT_EQ(ListCell(Preview(dialog), 1, 3), "******");
                       EXPECT_EQ(ListCell(Preview(dialog), 1, 7), "新");
                       EXPECT_EQ(ListCell(Preview(dialog), 2, 7), "无法识别: 地址不对: 300.1.1.1");
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       // Space ticks the selected duplicate, and a second Space unticks it; the
                       // unreadable row takes no tick.
                       SetFocus(Preview(dialog));
                       ListView_SetItemState(Preview(dialog), 0, LVIS_SELECTED | LVIS_FOCUSED,
                                             LVIS_SELECTED | LVIS_FOCUSED);
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 2 台");
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       ListView_SetItemState(Preview(dialog), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
                       ListView_SetItemState(Preview(dialog), 2, LVIS_SELECTED | LVIS_FOCUSED,
                                             LVIS_SELECTED | LVIS_FOCUSED);
                       PostKey(dialog, VK_SPACE);
                     },
                     [&](HWND dialog) {
                       EXPECT_EQ(Summary(dialog), "共 3 行: 新 1，重复 1，无法识别 1；已勾选 1 台");
                       PostKey(dialog, VK_RETURN);
                     }});
  EXPECT_FALSE(closed_by_script_) << "Enter imports and closes the window";
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"1.1.1.1", "2.2.2.2"}));
  const JsonDocument stored = StoredServers();
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "端口")), "3390");
  EXPECT_EQ(stored.GetText(RecordFieldPath(1, "备注")), "东京");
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
                      EXPECT_EQ(BalloonText(dialog), "分组已存在");
                      TypeText(dialog, IDC_IMPORT_NEW_GROUP, L"新组");
                      Click(dialog, IDOK);
                    }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(StoredAddresses("新组"), (std::vector<std::string>{"1.1.1.1", "2.2.2.2"}));
  EXPECT_EQ(MainBalloon(), "已导入 2 台服务器，跳过 1 行");
  EXPECT_EQ(GroupOnShow(), "新组");
  EXPECT_EQ(ListRows(ServerList()), 2);
}

TEST_F(ServerImportWindowTest, AFailedSaveIsToldAndTheGroupFileStaysAsItWas) {
  StartWithOneServer();
  const std::string before = GroupBytes();
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("g.分组")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  CommandWithDialog(IDM_IMPORT_SERVERS, L"导入", {[&](HWND dialog) {
                      Paste(dialog, L"5.5.5.5 admin pw\r\n");
                      Click(dialog, IDOK);
                      EXPECT_EQ(BalloonText(dialog), "保存失败，数据未写入!");
                      EXPECT_EQ(ListRows(Preview(dialog)), 1) << "the window keeps its rows";
                      CloseHandle(lock);
                    }});
  EXPECT_TRUE(closed_by_script_);
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(ListRows(ServerList()), 1);
}

}  // namespace
}  // namespace tarnwick::test
