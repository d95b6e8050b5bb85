// "查找..." and "查找下一个" through the real window: the servers of every group, the group
// on show first, and the accounts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

std::vector<std::string> Server(std::string address, std::string user, std::string remark,
                                std::string location = "") {
  return {std::move(address),
          "3389",
          std::move(user),
          "p",
          std::move(remark),
          std::move(location),
          "",
          ""};
}

class FindTest : public RegisterTest {
 protected:
  // The groups "a", "g" and "z", in the selector in that order; "g" is written by Start.
  void StartWithGroups() {
    WriteGroup(directory_.path(), "a",
               {Server("10.1.0.1", "ua", "alpha"), Server("10.1.0.2", "ua", "目标 一")});
    WriteGroup(directory_.path(), "z",
               {Server("10.3.0.1", "uz", "目标 三"), Server("10.3.0.2", "ops-Z", "zeta", "杭州")});
    Start({Server("10.2.0.1", "ug", "gamma"), Server("10.2.0.2", "ug", "目标 二")},
          {{"alice", "p", "1", "邮箱", "", ""},
           {"bob", "p", "2", "", "", "renewed in May"},
           {"carol", "p", "3", "邮箱 备用", "", ""}});
  }
  // Ctrl+F with the text typed into the search box.
  void Find(const std::wstring& text) {
    CommandWithDialog(IDM_FIND, L"查找", {[text](HWND box) {
                        TypeText(box, IDC_INPUT_TEXT, text);
                        Click(box, IDOK);
                      }});
  }
  void FindNext() { Command(IDM_FIND_NEXT); }
  std::string ShownGroup() { return running_->window().group_selector().Selected(); }
  int Selected(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }
  void ShowGroup(const std::string& group) {
    const std::vector<std::string> groups = running_->window().group_selector().Entries();
    const auto at = std::find(groups.begin(), groups.end(), group);
    ASSERT_NE(at, groups.end());
    SelectComboItem(running_->hwnd(), IDC_GROUP_SELECTOR, static_cast<int>(at - groups.begin()));
  }
};

struct Hit {
  std::string group;
  int row;
};

TEST_F(FindTest, AHitInAnotherGroupShowsItAndF3GoesOnRoundTheEnd) {
  StartWithGroups();
  ASSERT_EQ(ShownGroup(), "a");
  Find(L"目标");
  EXPECT_EQ(ShownGroup(), "a");
  EXPECT_EQ(Selected(ServerList()), 1);
  // Each F3 finds the next hit: the groups after the one on show, then round the end.
  for (const Hit& hit : {Hit{"g", 1}, Hit{"z", 0}, Hit{"a", 1}, Hit{"g", 1}}) {
    FindNext();
    EXPECT_EQ(ShownGroup(), hit.group);
    EXPECT_EQ(Selected(ServerList()), hit.row) << hit.group;
    EXPECT_EQ(ListCell(ServerList(), hit.row, 5).substr(0, 6), "目标") << hit.group;
    EXPECT_EQ(MainBalloon(), "");
  }
}

TEST_F(FindTest, TheGroupOnShowComesFirstAndEachSearchedColumnIsFound) {
  StartWithGroups();
  ShowGroup("g");
  struct Case {
    std::wstring text;
    Hit hit;
  };
  const Case cases[] = {
      {L"目标", {"g", 1}},      // the group on show before "a"
      {L"OPS-z", {"z", 1}},     // the user, in any letter case
      {L"杭州", {"z", 1}},      // the location
      {L"10.1.0.1", {"a", 0}},  // the address
      {L"ALPHA", {"a", 0}},     // the remark
  };
  for (const Case& c : cases) {
    Find(c.text);
    EXPECT_EQ(ShownGroup(), c.hit.group) << Narrow(c.text);
    EXPECT_EQ(Selected(ServerList()), c.hit.row) << Narrow(c.text);
  }
  // A miss says so and leaves the group and the selection as they were.
  Find(L"nowhere");
  EXPECT_EQ(MainBalloon(), "未找到");
  EXPECT_EQ(ShownGroup(), "a");
  EXPECT_EQ(Selected(ServerList()), 0);
  // The search box offers the text searched for last.
  CommandWithDialog(IDM_FIND, L"查找", {[](HWND box) {
                      EXPECT_EQ(DialogText(box, IDC_INPUT_TEXT), "nowhere");
                      Click(box, IDCANCEL);
                    }});
}

TEST_F(FindTest, TheAccountPageFindsAccountRemarkAndNotesAndWraps) {
  StartWithGroups();
  running_->window().ShowPage(kAccountPage);
  Find(L"邮箱");
  EXPECT_EQ(Selected(AccountList()), 0);
  FindNext();
  EXPECT_EQ(Selected(AccountList()), 2);
  FindNext();
  EXPECT_EQ(Selected(AccountList()), 0);
  Find(L"IN MAY");
  EXPECT_EQ(Selected(AccountList()), 1);
  Find(L"CAROL");
  EXPECT_EQ(Selected(AccountList()), 2);
  Find(L"目标");
  EXPECT_EQ(MainBalloon(), "未找到");
  EXPECT_EQ(Selected(AccountList()), 2);
  // The server page keeps its own text: F3 there asks for one.
  running_->window().ShowPage(kServerPage);
  CommandWithDialog(IDM_FIND_NEXT, L"查找", {[](HWND box) {
                      EXPECT_EQ(DialogText(box, IDC_INPUT_TEXT), "");
                      Click(box, IDCANCEL);
                    }});
}

}  // namespace
}  // namespace tarnwick::test
