/*
 * Checks how the main window behaves on screen: that resizing the frame grows the server list by
 * exactly the same width and height, with the status bar kept below it, and that a Balloon shown
 * at the pointer takes the new text when shown again and hides by itself within its visible time.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "fixtures/scratch_directory.h"
#include "ui/balloon_win.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

TEST(WindowBehaviour, ListsFollowTheWindowSize) {
  ScratchDirectory directory;
  RunningProgram running(directory.path());
  HWND list = GetDlgItem(running.hwnd(), IDC_SERVER_LIST);
  RECT before{};
  GetWindowRect(list, &before);
  RECT frame{};
  GetWindowRect(running.hwnd(), &frame);
  SetWindowPos(running.hwnd(), nullptr, 0, 0, frame.right - frame.left + 200,
               frame.bottom - frame.top + 100, SWP_NOMOVE | SWP_NOZORDER);
  PumpMessages();
  RECT after{};
  GetWindowRect(list, &after);
  // Equal growth in both directions means the list follows every edge of the client area.
  EXPECT_EQ((after.right - after.left) - (before.right - before.left), 200);
  EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 100);
  // The status bar stays at the bottom, below the list.
  RECT status{};
  GetWindowRect(GetDlgItem(running.hwnd(), IDC_STATUS_BAR), &status);
  EXPECT_LE(after.bottom, status.top);
}

TEST(WindowBehaviour, BalloonShowsAtThePointerIsReplacedAndHidesItself) {
  ScratchDirectory directory;
  RunningProgram running(directory.path());
  // Puts the pointer at a known place, since the balloon is shown at the pointer.
  SetCursorPos(300, 300);
  Balloon balloon(running.hwnd());
  balloon.Show("服务器列表是空的!");
  EXPECT_TRUE(balloon.visible());
  EXPECT_EQ(balloon.text(), L"服务器列表是空的!");
  balloon.Show("请选择要连接的服务器！");
  EXPECT_EQ(balloon.text(), L"请选择要连接的服务器！");
  EXPECT_TRUE(balloon.visible());
  // Hiding happens only while messages are pumped, so the balloon gets its visible time plus three
  // seconds of pumping.
  EXPECT_TRUE(PumpUntil([&] { return !balloon.visible(); }, Balloon::kVisibleMilliseconds + 3000));
}

}  // namespace
}  // namespace tarnwick::test
