// Start-up under commands that come before both lists are filled, a group listing that
// fails, and a data key that cannot be stored.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/startup_registers.h"
#include "servers/server_resources.h"
#include "store/file_io.h"
#include "store/save_outcome.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

using Records = std::vector<std::vector<std::string>>;

const Records kGroupA = {{"10.1.0.1", "3389", "a1", "", "A 一"},
                         {"10.1.0.2", "3389", "a2", "", "A 二"}};
const Records kDefaultGroup = {{"10.2.0.1", "3389", "d1", "", "默认 一"}};
const Records kGroupG = {{"10.3.0.1", "3389", "g1", "", "g 一"}};

class StartupTest : public RegisterTest {
 protected:
  // The group files A, 默认 and (written by Start) g.
  void WriteOtherGroups() {
    WriteGroup(directory_.path(), "A", kGroupA);
    WriteGroup(directory_.path(), "默认", kDefaultGroup);
  }
  // Every file of the program directory with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      if (entry.is_regular_file()) {
        files[PathToUtf8(entry.path().filename())] = ReadWholeFile(entry.path()).value_or("");
      }
    }
    return files;
  }
  std::map<std::string, std::string> GroupFiles() const {
    std::map<std::string, std::string> groups = Files();
    std::erase_if(groups, [](const auto& file) { return !file.first.ends_with(".分组"); });
    return groups;
  }
  std::vector<std::string> SelectorEntries() const {
    std::vector<std::string> entries;
    HWND selector = GetDlgItem(running_->hwnd(), IDC_GROUP_SELECTOR);
    const auto count = SendMessageW(selector, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      SendMessageW(selector, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(Narrow(text));
    }
    return entries;
  }
  // The steps of a user who adds one server in the editor.
  static DialogScript::Step AddOneServer(std::string* balloon) {
    return [balloon](HWND dialog) {
      TypeText(dialog, IDC_SERVER_ADDRESS, L"10.9.9.9");
      TypeText(dialog, IDC_SERVER_PASSWORD, L"secretpw");
      Click(dialog, IDOK);
      *balloon = BalloonText(dialog);
    };
  }
};

TEST_F(StartupTest, CommandsWhileTheRegistersAreReadAreRefusedAndEveryGroupKeepsItsRecords) {
  WriteOtherGroups();
  std::vector<std::string> balloons;
  std::string editor_balloon;
  {
    // Should the editor open during start-up, this adds a server as the user would.
    DialogScript early_add(L"添加", {AddOneServer(&editor_balloon)});
    Start(kGroupG, {}, [&balloons](Program& program, MainWindow& window) {
      program.read_startup_registers = [&balloons, &window](AccountDocument& documents,
                                                            const std::filesystem::path& directory,
                                                            const Clock& clock) {
        // On the reading thread, while the window thread waits for it.
        for (const UINT id : {IDM_ADD_SERVER, IDM_DELETE_SERVER, IDM_MODIFY_SERVER,
                              IDM_REFRESH_LIST, IDM_DELETE_ACCOUNT}) {
          SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
          balloons.push_back(BalloonText(window.hwnd()));
        }
        return ReadStartupRegisters(documents, directory, clock);
      };
    });
    EXPECT_FALSE(early_add.finished()) << "the editor opened before the lists were filled";
  }
  EXPECT_EQ(balloons, std::vector<std::string>(5, std::string(kStillStartingNote)));
  EXPECT_EQ(SelectorEntries(), (std::vector<std::string>{"A", "g", "默认"}));
  EXPECT_EQ(ListRows(ServerList()), 2);
  const auto groups_before = GroupFiles();
  for (const auto& [name, bytes] : Files()) {
    EXPECT_EQ(name.find("unreadable"), std::string::npos) << "nothing was kept aside";
  }

  // Once the lists are filled, an add goes to the group on show and nowhere else.
  CommandWithDialog(IDM_ADD_SERVER, L"添加", {AddOneServer(&editor_balloon)});
  EXPECT_EQ(editor_balloon, "服务器添加成功,可以继续添加!");
  const auto groups_after = GroupFiles();
  ASSERT_EQ(groups_after.size(), 3u);
  EXPECT_NE(groups_after.at("A.分组"), groups_before.at("A.分组"));
  EXPECT_EQ(groups_after.at("g.分组"), groups_before.at("g.分组"));
  EXPECT_EQ(groups_after.at("默认.分组"), groups_before.at("默认.分组"));
  EXPECT_EQ(ListRows(ServerList()), 3);
}

// The window thread serves its messages while the registers are read: the window is
// shown, and its lists are filled when the reading thread tells it is done.
TEST_F(StartupTest, TheWindowIsShownWhileTheRegistersAreReadAndFilledWhenTheReadingEnds) {
  bool shown_while_reading = false;
  int rows_while_reading = -1;
  Start(kGroupG, {}, [&](Program& program, MainWindow& window) {
    program.read_startup_registers = [&](AccountDocument& documents,
                                         const std::filesystem::path& directory,
                                         const Clock& clock) {
      // On the reading thread: the window appears before the registers are read.
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (IsWindowVisible(window.hwnd()) == FALSE && std::chrono::steady_clock::now() < limit) {
        Sleep(5);
      }
      shown_while_reading = IsWindowVisible(window.hwnd()) != FALSE;
      rows_while_reading = ListRows(GetDlgItem(window.hwnd(), IDC_SERVER_LIST));
      return ReadStartupRegisters(documents, directory, clock);
    };
  });
  EXPECT_TRUE(shown_while_reading);
  EXPECT_EQ(rows_while_reading, 0);
  EXPECT_EQ(ListRows(ServerList()), 1);
  EXPECT_EQ(ListCell(ServerList(), 0, 5), "g 一");
  EXPECT_EQ(SelectorEntries(), std::vector<std::string>{"g"});
}

TEST_F(StartupTest, AGroupListingThatFailsIsToldAndNoServerGoesToTheDefaultGroup) {
  WriteOtherGroups();
  Start(kGroupG, {}, [](Program& program, MainWindow&) {
    // As when the directory cannot be listed: no groups, so no group is read.
    program.read_startup_registers = [](AccountDocument& documents, const std::filesystem::path&,
                                        const Clock& clock) {
      StartupRegisters registers;
      registers.accounts = LoadAccounts(documents, clock);
      return registers;
    };
  });
  PumpMessages();
  EXPECT_EQ(MainBalloon(), std::string(kGroupsNotListedNote));
  EXPECT_EQ(SelectorEntries(), std::vector<std::string>{});
  const auto files_before = Files();

  std::string editor_balloon;
  CommandWithDialog(IDM_ADD_SERVER, L"添加", {AddOneServer(&editor_balloon)});
  EXPECT_EQ(editor_balloon, std::string(kSaveFailedMessage));
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(Files(), files_before);
}

TEST_F(StartupTest, ADataKeyThatCannotBeStoredIsToldOnceAndNoPasswordIsSavedWithIt) {
  WriteGroup(directory_.path(), "g", kGroupG);
  const std::filesystem::path settings = directory_.path() / "config.ini";
  ASSERT_TRUE(WriteFileAtomically(settings, "[RDP]\r\n"));
  std::filesystem::permissions(settings, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const auto files_before = Files();

  std::future<std::string> warning = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
  running_ = std::make_unique<RunningProgram>(directory_.path());
  ASSERT_TRUE(PumpUntil(
      [&] { return warning.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_TRUE(warning.get().starts_with("数据密钥无法写入配置文件")) << "told at start-up";
  EXPECT_FALSE(running_->program().data_key_stored);

  std::string editor_balloon;
  CommandWithDialog(IDM_ADD_SERVER, L"添加", {AddOneServer(&editor_balloon)});
  EXPECT_EQ(editor_balloon, std::string(kKeyNotStoredMessage));
  Select(ServerList(), 0);
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(MainBalloon(), "删除服务器成功！") << "a change without a password is saved";
  auto files_after = Files();
  EXPECT_EQ(files_after.at("config.ini"), files_before.at("config.ini"));
  std::filesystem::permissions(settings, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace tarnwick::test
