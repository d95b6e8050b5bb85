// A register changed on disk by another copy of the program while this one shows it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/resource.h"
#include "servers/server_commands.h"
#include "servers/server_resources.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/save_outcome.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

class MergeTest : public RegisterTest {
 protected:
  // Another copy of the program on the same folder.
  AccountDocument& Other() {
    if (!other_) {
      other_ =
          std::make_unique<AccountDocument>(directory_.path(), std::string(kDefaultPassPhrase));
      other_->LoadServerGroup("g");
    }
    return *other_;
  }
  std::vector<std::string> StoredAddresses() const {
    return StoredServers().ElementMemberTexts("", "服务器地址");
  }

  std::unique_ptr<AccountDocument> other_;
};

const ServerRecordTexts kOutsideServer{"127.0.0.9", "3389", "o", "", "外加", "", "", ""};

TEST_F(MergeTest, ADeleteAfterAnotherCopyAddedKeepsItsServerAndTellsTheUser) {
  Start({{"127.0.0.1", "3389", "a", "", "一"}, {"127.0.0.2", "3389", "b", "", "二"}});
  ASSERT_EQ(AddServer(Other(), kOutsideServer).outcome, SaveOutcome::kSaved);

  Select(ServerList(), 0);
  Command(IDM_DELETE_SERVER);
  EXPECT_EQ(MainBalloon(), std::string(kMergedMessage));
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"127.0.0.2", "127.0.0.9"}));
  ASSERT_EQ(ListRows(ServerList()), 2);
  EXPECT_EQ(ListCell(ServerList(), 1, 5), "外加");
}

TEST_F(MergeTest, AChangeOfAServerDeletedOutsideSavesNothingAndKeepsTheEditorOpen) {
  Start({{"127.0.0.1", "3389", "a", "", "一"}, {"127.0.0.2", "3389", "b", "", "二"}});
  std::string balloon;
  Select(ServerList(), 1);
  CommandWithDialog(IDM_MODIFY_SERVER, L"修改", {[&](HWND dialog) {
                      ASSERT_EQ(DeleteServer(Other(), 1).outcome, SaveOutcome::kSaved);
                      TypeText(dialog, IDC_SERVER_REMARK, L"改了");
                      TypeText(dialog, IDC_SERVER_PASSWORD, L"pw");
                      Click(dialog, IDOK);
                      balloon = BalloonText(dialog);
                      EXPECT_EQ(DialogText(dialog, IDC_SERVER_REMARK), "改了");
                    }});
  EXPECT_TRUE(closed_by_script_) << "the editor stayed open with what was typed";
  EXPECT_EQ(balloon, std::string(kConflictMessage));
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(ListRows(ServerList()), 1) << "the list shows what the file holds";
}

// The button of a message box: the box's text, then the button's command posted.
std::string AnswerBox(HWND box, int button) {
  HWND text_control = GetDlgItem(box, 0xFFFF);
  if (text_control == nullptr) {
    text_control = GetDlgItem(box, 100);
  }
  const std::string text = WindowText(text_control);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  return text;
}

// A step that clicks the editor's button waits in the question's message loop, where the
// script's ticks go on: steps that do nothing keep the script from closing the editor
// meanwhile.
std::vector<DialogScript::Step> ThenWait(DialogScript::Step step) {
  std::vector<DialogScript::Step> steps = {std::move(step)};
  steps.resize(40, [](HWND) {});
  return steps;
}

// A sync tool removes the group's file to put it back a moment later; a server added at
// once asks, and the group is written as the list shows it, the new server included.
TEST_F(MergeTest, AServerAddedToAGroupWhoseFileVanishedWritesTheGroupAsShownWhenAskedTo) {
  Start({{"127.0.0.1", "3389", "a", "", "一"}, {"127.0.0.2", "3389", "b", "", "二"}});
  const std::filesystem::path file = directory_.path() / PathFromUtf8("g.分组");
  std::string question;
  std::string balloon;
  CommandWithDialog(IDM_ADD_SERVER, L"添加", ThenWait([&](HWND dialog) {
                      std::filesystem::remove(file);
                      auto answer = WhenWindowAppears(
                          L"Tarnwick", [](HWND box) { return AnswerBox(box, IDYES); });
                      TypeText(dialog, IDC_SERVER_ADDRESS, L"127.0.0.3");
                      TypeText(dialog, IDC_SERVER_PASSWORD, L"pw");
                      Click(dialog, IDOK);
                      question = answer.get();
                      balloon = BalloonText(dialog);
                    }));
  EXPECT_TRUE(question.starts_with("分组文件“g”已被其他程序删除或移走")) << question;
  EXPECT_EQ(balloon, "服务器添加成功,可以继续添加!");
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
  EXPECT_EQ(ListRows(ServerList()), 3);
}

TEST_F(MergeTest, AServerAddedToAGroupWhoseFileVanishedWritesNothingWhenLeft) {
  Start({{"127.0.0.1", "3389", "a", "", "一"}, {"127.0.0.2", "3389", "b", "", "二"}});
  const std::filesystem::path file = directory_.path() / PathFromUtf8("g.分组");
  std::string balloon;
  std::string typed;
  CommandWithDialog(IDM_ADD_SERVER, L"添加", ThenWait([&](HWND dialog) {
                      std::filesystem::remove(file);
                      auto answer = WhenWindowAppears(
                          L"Tarnwick", [](HWND box) { return AnswerBox(box, IDNO); });
                      TypeText(dialog, IDC_SERVER_ADDRESS, L"127.0.0.3");
                      TypeText(dialog, IDC_SERVER_PASSWORD, L"pw");
                      Click(dialog, IDOK);
                      answer.get();
                      balloon = BalloonText(dialog);
                      typed = DialogText(dialog, IDC_SERVER_ADDRESS);
                    }));
  EXPECT_EQ(balloon, std::string(kVanishedMessage));
  EXPECT_EQ(typed, "127.0.0.3") << "the editor keeps what was typed";
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written";
  EXPECT_EQ(ListRows(ServerList()), 2) << "the list shows the group as it was seen";
}

}  // namespace
}  // namespace tarnwick::test
