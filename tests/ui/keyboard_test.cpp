#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "fixtures/scratch_directory.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteGroup(directory_.path(), "A",
               {{"10.0.0.1", "3389"}, {"10.0.0.2", "3389"}, {"10.0.0.3", "3389"}});
    running_ = std::make_unique<RunningProgram>(directory_.path());
    // The program starts with its window activated, as a user sees it. Under a virtual
    // display the activation comes back from the X server, later on a busy machine.
    ASSERT_TRUE(PumpUntil([this] {
      SetForegroundWindow(running_->hwnd());
      SetActiveWindow(running_->hwnd());
      return GetActiveWindow() == running_->hwnd() && GetFocus() != nullptr;
    }));
  }
  HWND Control(int id) { return GetDlgItem(running_->hwnd(), id); }
  void Press(UINT key, int modifiers = kNoModifier) {
    PressKey(running_->window(), key, modifiers);
  }

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(KeyboardTest, ServerListHasTheFocusAtStartAndTabGoesRoundEveryControl) {
  ASSERT_EQ(GetFocus(), Control(IDC_SERVER_LIST));
  // From the list: the page tabs, the top row left to right, back to the list.
  const int order[] = {IDC_TABS,           IDC_GROUP_SELECTOR, IDC_NEW_GROUP,
                       IDC_FEE_STATISTICS, IDC_PLAIN_DISPLAY,  IDC_BACK_COLOUR,
                       IDC_TEXT_COLOUR,    IDC_SETTINGS,       IDC_SERVER_LIST};
  for (int id : order) {
    Press(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  for (int i = static_cast<int>(std::size(order)) - 2; i >= 0; --i) {
    Press(VK_TAB, kShift);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[i]);
  }
  // Focus comes back where it was when the window is activated again.
  Press(VK_TAB, kShift);
  Press(VK_TAB, kShift);
  ASSERT_EQ(GetFocus(), Control(IDC_SETTINGS));
  SendMessageW(running_->hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(nullptr);
  SetFocus(running_->hwnd());
  EXPECT_EQ(GetFocus(), Control(IDC_SETTINGS));
}

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysSwitchPagesAndTheListFollows) {
  struct Step {
    UINT key;
    int modifiers;
    int page;
  };
  const Step steps[] = {{VK_TAB, kCtrl, kAccountPage},          {VK_TAB, kCtrl, kServerPage},
                        {VK_TAB, kCtrl | kShift, kAccountPage}, {VK_NEXT, kCtrl, kServerPage},
                        {VK_NEXT, kCtrl, kAccountPage},         {VK_PRIOR, kCtrl, kServerPage}};
  for (const Step& step : steps) {
    Press(step.key, step.modifiers);
    EXPECT_EQ(running_->window().CurrentPage(), step.page);
    const HWND list = Control(step.page == kServerPage ? IDC_SERVER_LIST : IDC_ACCOUNT_LIST);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetFocus(), list);
  }
  // From a control of the top row the page changes too; the focus stays.
  SetFocus(Control(IDC_NEW_GROUP));
  Press(VK_NEXT, kCtrl);
  EXPECT_EQ(running_->window().CurrentPage(), kAccountPage);
  EXPECT_EQ(GetFocus(), Control(IDC_NEW_GROUP));
}

TEST_F(KeyboardTest, TheListKeepsTheArrowKeys) {
  HWND list = Control(IDC_SERVER_LIST);
  running_->window().server_list().SelectAndShow(0);
  Press(VK_DOWN);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(running_->window().server_list().SelectedIndex(), 1);
  Press(VK_DOWN);
  Press(VK_UP);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(running_->window().server_list().SelectedIndex(), 1);
}

}  // namespace
}  // namespace tarnwick::test
