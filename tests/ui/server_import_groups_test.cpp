// The import window with sources that carry groups (a .rdg file, a CSV file with a 分组
// column): the files chosen through a stand-in for the system's file dialog, or dropped on
// the main window; all into the target group, or one group each after the source's.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/resource.h"
#include "base/fixed_clock.h"
#include "connect/profile_password_win.h"
#include "servers/groups.h"
#include "servers/server_import_win.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// Builds the path to a named fixture under the folder given by TARNWICK_TEST_DATA, in the rdg
// subfolder. For example, a folder of /src/data and the name 损坏.rdg give Z:/src/data/rdg/损坏.rdg.
std::filesystem::path Fixture(std::string_view name) {
  // The fixtures lie on the Unix side, drive Z: under Wine; ctest names their folder (the
  // source file's own name may be relative to the build, as a compiler cache gives it).
  const char* fixtures = std::getenv("TARNWICK_TEST_DATA");
  // Without the variable the test is marked failed but carries on, with a relative path that names
  // no fixture, rather than stopping.
  if (fixtures == nullptr) {
    ADD_FAILURE() << "TARNWICK_TEST_DATA is not set";
    return "missing";
  }
  // The name goes through PathFromUtf8 so that Chinese fixture names such as 托管服务器.rdg become the
  // right wide path characters.
  return std::filesystem::path("Z:" + std::string(fixtures)) / "rdg" /
         PathFromUtf8(std::string(name));
}

HWND Preview(HWND dialog) {
  return GetDlgItem(dialog, IDC_IMPORT_PREVIEW);
}

// BM_SETCHECK changes the check marks without notifying the dialog. Both radios are set first, as
// a real click would leave them, and the Click that follows makes the window react to the new
// choice.
void Choose(HWND dialog, int radio, int other) {
  SendDlgItemMessageW(dialog, other, BM_SETCHECK, BST_UNCHECKED, 0);
  SendDlgItemMessageW(dialog, radio, BM_SETCHECK, BST_CHECKED, 0);
  Click(dialog, radio);
}

// A fresh AccountDocument reads what was saved to disk, not the fixture's in-memory documents_.
// Addresses come back in stored order, and the list is empty for a group with no records.
std::vector<std::string> Addresses(const std::filesystem::path& directory, std::string_view group) {
  AccountDocument reader(directory, std::string(kDefaultPassPhrase));
  reader.LoadServerGroup(group);
  std::vector<std::string> addresses;
  for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
    addresses.push_back(reader.servers().GetText(RecordFieldPath(i, "服务器地址")));
  }
  return addresses;
}

constexpr std::string_view kKey = "0123456789abcdefghij0123456789abcdefghij";

class ImportGroupsWindowTest : public ::testing::Test {
 protected:
  ImportGroupsWindowTest() {
    WriteGroup(directory_.path(), "当前", {{"192.0.2.1", "3389", "u", "", "", "", "", ""}});
    WriteGroup(directory_.path(), "web", {{"198.51.100.1", "3389", "u", "", "", "", "", ""}});
    documents_.LoadServerGroup("当前");
    csv_ = directory_.path() / "servers.csv";
    EXPECT_TRUE(WriteFileAtomically(csv_,
                                    "分组,IP,用户名\r\n"
                                    "Web,198.51.100.1,admin\r\n"
                                    "Web,198.51.100.2,admin\r\n"
                                    ",192.0.2.99,admin\r\n"));
  }

  // Runs the window over the group 当前; "选择文件..." gives the files.
  void Run(std::vector<std::filesystem::path> files, std::vector<DialogScript::Step> steps) {
    // The services carry the fixture's document, pass phrase, key, locator and fixed clock, with
    // 当前 as the target group. The callbacks record each refill and the last main-window message,
    // and the file chooser counts its calls and hands back the given files.
    const ServerImportServices services{
        documents_,
        pass_phrase_,
        key_,
        true,
        locator_,
        clock_,
        "当前",
        [this](const ServerChangeResult& change, const std::string& group, bool created) {
          // The tests expect exactly one refill per import, however many groups that import
          // writes.
          refills_.push_back({change.outcome, group, created});
        },
        [this](std::string_view message) { main_balloon_ = message; },
        UnprotectProfilePassword,
        UnprotectUserPassword,
        [this, files](HWND) {
          ++dialogs_;
          return ChosenFiles{files, false};
        }};
    // The script is made before ShowModal so that its steps run against the window titled 导入 while
    // the modal loop runs. Afterwards, closed_by_script tells whether the window closed itself or
    // the script had to close it.
    DialogScript script(L"导入", std::move(steps));
    ServerImportWindow window(services, {}, {});
    window.ShowModal(nullptr);
    EXPECT_TRUE(script.finished());
    closed_by_script_ = script.closed_by_script();
  }

  struct Refill {
    SaveOutcome outcome;
    std::string group;
    bool groups_created;
  };

  ScratchDirectory directory_;
  std::string pass_phrase_{kDefaultPassPhrase};
  std::string key_{kKey};
  // Members initialise in declaration order, so documents_ must follow directory_, whose path it
  // uses.
  AccountDocument documents_{directory_.path(), std::string(kDefaultPassPhrase)};
  IpLocationState locator_;
  // A fixed date keeps any date the import derives from today predictable.
  FixedClock clock_{kToday};
  std::filesystem::path csv_;
  std::vector<Refill> refills_;
  std::string main_balloon_;
  int dialogs_ = 0;
  bool closed_by_script_ = false;
};

TEST_F(ImportGroupsWindowTest, ByTheSourcesGroupsEachGroupGetsItsServersInOneSave) {
  Run({Fixture("托管服务器.rdg"), csv_}, {[&](HWND dialog) {
        // The by-source choice stays disabled until some source that carries groups has been read.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_BY_SOURCE)))
            << "nothing read has groups yet";
        Click(dialog, IDC_IMPORT_FILES);
        EXPECT_EQ(dialogs_, 1);
        // The .rdg gives rows 0 to 3 and the CSV rows 4 to 6.
        ASSERT_EQ(ListRows(Preview(dialog)), 7);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_BY_SOURCE)));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_IMPORT_ALL_TO_TARGET), BST_CHECKED);
        EXPECT_EQ(ListCell(Preview(dialog), 0, 8), "当前");
        EXPECT_EQ(ListCell(Preview(dialog), 3, 7), "重复") << "192.0.2.1 is in 当前";
        EXPECT_EQ(ListCell(Preview(dialog), 4, 7), "新") << "all go to 当前";
        // Switching modes re-checks each row against its own group. Rows 4 and 3 become
        // duplicates, leaving 5 new rows across 客户A／Web, 数据库 & 备份, web and 当前, which is the 4
        // groups counted in the summary.
        Choose(dialog, IDC_IMPORT_BY_SOURCE, IDC_IMPORT_ALL_TO_TARGET);
        EXPECT_EQ(ListCell(Preview(dialog), 0, 0), "203.0.113.10");
        // A row whose password cannot be decrypted is still new, and the password state is shown
        // beside it.
        EXPECT_EQ(ListCell(Preview(dialog), 0, 7), "新 (密码无法解密)");
        EXPECT_EQ(ListCell(Preview(dialog), 0, 8), "客户A／Web（新建）");
        EXPECT_EQ(ListCell(Preview(dialog), 2, 8), "数据库 & 备份（新建）");
        EXPECT_EQ(ListCell(Preview(dialog), 3, 8), "当前");
        EXPECT_EQ(ListCell(Preview(dialog), 4, 8), "web") << "an existing group, any case";
        EXPECT_EQ(ListCell(Preview(dialog), 4, 7), "重复");
        EXPECT_EQ(ListCell(Preview(dialog), 5, 7), "新");
        EXPECT_EQ(ListCell(Preview(dialog), 6, 8), "当前");
        EXPECT_EQ(DialogText(dialog, IDC_IMPORT_SUMMARY),
                  "共 7 行: 新 5，重复 2，无法识别 0；已勾选 5 台，分入 4 个分组");
        Click(dialog, IDOK);
      }});
  EXPECT_FALSE(closed_by_script_);
  EXPECT_EQ(Addresses(directory_.path(), "当前"),
            (std::vector<std::string>{"192.0.2.1", "192.0.2.99"}));
  EXPECT_EQ(Addresses(directory_.path(), "客户A／Web"),
            (std::vector<std::string>{"203.0.113.10", "web2.example.com"}));
  EXPECT_EQ(Addresses(directory_.path(), "数据库 & 备份"),
            (std::vector<std::string>{"198.51.100.7"}));
  EXPECT_EQ(Addresses(directory_.path(), "web"),
            (std::vector<std::string>{"198.51.100.1", "198.51.100.2"}));
  // The single refill names the group on show, and groups_created is set because two groups were
  // made.
  ASSERT_EQ(refills_.size(), 1u);
  EXPECT_EQ(refills_[0].group, "当前");
  EXPECT_TRUE(refills_[0].groups_created);
  EXPECT_EQ(main_balloon_, "已导入 5 台服务器到 4 个分组，跳过 2 行");
}

TEST_F(ImportGroupsWindowTest, AllIntoTheTargetGroupAndABrokenFileIsToldByName) {
  // 损坏.rdg yields nothing and 旧版.rdg yields the one row, 192.0.2.20.
  Run({Fixture("损坏.rdg"), Fixture("旧版.rdg")}, {[&](HWND dialog) {
        Click(dialog, IDC_IMPORT_FILES);
        ASSERT_EQ(ListRows(Preview(dialog)), 1) << "the broken file gives no rows";
        const std::string summary = DialogText(dialog, IDC_IMPORT_SUMMARY);
        EXPECT_NE(summary.find("无法读取 损坏.rdg: 第 "), std::string::npos) << summary;
        EXPECT_NE(BalloonText(dialog).find("损坏.rdg"), std::string::npos);
        Click(dialog, IDOK);
      }});
  EXPECT_EQ(Addresses(directory_.path(), "当前"),
            (std::vector<std::string>{"192.0.2.1", "192.0.2.20"}));
  // The group list on disk is unchanged.
  EXPECT_EQ(*ListGroupNames(directory_.path()), (std::vector<std::string>{"web", "当前"}))
      << "no group was made";
  ASSERT_EQ(refills_.size(), 1u);
  EXPECT_FALSE(refills_[0].groups_created);
  EXPECT_EQ(main_balloon_, "已导入 1 台服务器");
}

TEST_F(ImportGroupsWindowTest, AGroupThatCannotBeWrittenIsNamedAndTheWindowStaysWithWhatIsLeft) {
  // Opening web.分组 with only FILE_SHARE_READ stops any writer until CloseHandle. The save into web
  // fails, while the other groups are still written.
  HANDLE lock =
      CreateFileW((directory_.path() / PathFromUtf8("web.分组")).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Run({Fixture("托管服务器.rdg"), csv_}, {[&](HWND dialog) {
        Click(dialog, IDC_IMPORT_FILES);
        Choose(dialog, IDC_IMPORT_BY_SOURCE, IDC_IMPORT_ALL_TO_TARGET);
        Click(dialog, IDOK);
        // The message reports the 4 servers in 3 groups that did get written, out of the 5 ticked.
        EXPECT_EQ(BalloonText(dialog), "分组 web: 保存失败，数据未写入!（已导入 4 台到 3 个分组）");
        ASSERT_EQ(ListRows(Preview(dialog)), 7) << "the window keeps its rows";
        EXPECT_EQ(ListCell(Preview(dialog), 0, 7), "重复 (密码无法解密)")
            << "what was written is there now";
        // The group now exists, so the （新建） mark is gone.
        EXPECT_EQ(ListCell(Preview(dialog), 0, 8), "客户A／Web") << "made by now";
        EXPECT_EQ(ListCell(Preview(dialog), 5, 7), "新");
        EXPECT_EQ(DialogText(dialog, IDC_IMPORT_SUMMARY),
                  "共 7 行: 新 1，重复 6，无法识别 0；已勾选 1 台，分入 1 个分组");
        CloseHandle(lock);
      }});
  // The failed save leaves the window open, so the script closes it, and nothing more is imported.
  EXPECT_TRUE(closed_by_script_);
  EXPECT_EQ(Addresses(directory_.path(), "web"), std::vector<std::string>{"198.51.100.1"});
  EXPECT_EQ(Addresses(directory_.path(), "客户A／Web"),
            (std::vector<std::string>{"203.0.113.10", "web2.example.com"}));
  ASSERT_EQ(refills_.size(), 1u);
  EXPECT_TRUE(refills_[0].groups_created);
  EXPECT_EQ(refills_[0].outcome, SaveOutcome::kSaved) << "the group on show was written";
  // No success message reaches the main window when the window is closed after a failure.
  EXPECT_EQ(main_balloon_, "");
}

class DroppedGroupFileTest : public RegisterTest {};

// Files dropped on the main window, as the shell hands them over.
HGLOBAL DroppedFile(const std::filesystem::path& file) {
  // Each path ends with its own NUL, and a second NUL ends the list, so one file gives path\0\0.
  const std::wstring list = file.wstring() + L'\0' + L'\0';
  // GHND makes the block moveable and zero-filled, so the DROPFILES point and fNC fields stay
  // zero.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the byte offset from the start of the structure to the list, here directly after it.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  // The test itself never frees the block once it is sent with WM_DROPFILES.
  return memory;
}

TEST_F(DroppedGroupFileTest, NewGroupsAreListedInTheSelectorAndTheFirstOneIsShown) {
  Start({{"192.0.2.1", "3389", "admin", "pw", "first", "", "", ""}});
  DialogScript script(L"导入", {[&](HWND dialog) {
                        ASSERT_EQ(ListRows(Preview(dialog)), 4);
                        Choose(dialog, IDC_IMPORT_BY_SOURCE, IDC_IMPORT_ALL_TO_TARGET);
                        Click(dialog, IDOK);
                      }});
  // SendMessageW does not return until the drop has been handled. The import window's modal loop,
  // with the script's step, runs inside that call.
  SendMessageW(running_->hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DroppedFile(Fixture("托管服务器.rdg"))), 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(running_->window().group_selector().Entries(),
            (std::vector<std::string>{"g", "客户A／Web", "数据库 & 备份"}));
  EXPECT_EQ(running_->window().group_selector().Selected(), "客户A／Web")
      << "nothing went into g, which has 192.0.2.1 already";
  EXPECT_EQ(ListRows(ServerList()), 2);
  EXPECT_EQ(Addresses(directory_.path(), "客户A／Web"),
            (std::vector<std::string>{"203.0.113.10", "web2.example.com"}));
  EXPECT_EQ(MainBalloon(), "已导入 3 台服务器到 2 个分组，跳过 1 行");
}

}  // namespace
}  // namespace tarnwick::test
