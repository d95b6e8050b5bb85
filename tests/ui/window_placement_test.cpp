// The main window opens where it was left: its size, position and maximised state from
// config.ini, moved into the work area when that place lies off every monitor, and never
// smaller than its least size at the screen's DPI. The test command runs LeastSizeTest a
// second time in a Wine prefix set to 144 DPI, with TARNWICK_EXPECTED_DPI set there.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/resource.h"
#include "app/window_placement.h"
#include "fixtures/scratch_directory.h"
#include "store/settings_file.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  SettingsFile Settings() const { return SettingsFile(directory_.path() / "config.ini"); }
  void Store(int left, int top, int width, int height, bool maximised) {
    const std::string values[] = {std::to_string(left), std::to_string(top), std::to_string(width),
                                  std::to_string(height), maximised ? "1" : "0"};
    const SettingEntry entries[] = {{"配置", "窗口左", values[0]},
                                    {"配置", "窗口上", values[1]},
                                    {"配置", "窗口宽", values[2]},
                                    {"配置", "窗口高", values[3]},
                                    {"配置", "窗口最大化", values[4]}};
    ASSERT_TRUE(Settings().WriteSettings(entries));
  }
  RECT WindowBounds() {
    RECT bounds{};
    GetWindowRect(running_->hwnd(), &bounds);
    return bounds;
  }
  RECT NormalBounds() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(running_->hwnd(), &placement);
    return placement.rcNormalPosition;
  }
  std::string Stored(const char* key) { return Settings().ReadSetting("配置", key); }

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(WindowPlacementTest, TheWindowOpensAsItWasLeftAndIsKeptWhenItCloses) {
  Store(60, 70, 700, 500, false);
  running_ = std::make_unique<RunningProgram>(directory_.path());
  EXPECT_FALSE(IsZoomed(running_->hwnd()));
  const RECT opened = WindowBounds();
  EXPECT_EQ(opened.left, 60);
  EXPECT_EQ(opened.top, 70);
  EXPECT_EQ(opened.right - opened.left, 700);
  EXPECT_EQ(opened.bottom - opened.top, 500);

  SetWindowPos(running_->hwnd(), nullptr, 30, 40, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  running_->Close();
  EXPECT_EQ(Stored("窗口左"), "30");
  EXPECT_EQ(Stored("窗口上"), "40");
  EXPECT_EQ(Stored("窗口宽"), "640");
  EXPECT_EQ(Stored("窗口高"), "480");
  EXPECT_EQ(Stored("窗口最大化"), "0");
}

TEST_F(WindowPlacementTest, AMaximisedWindowOpensMaximisedAndKeepsItsNormalPlace) {
  Store(80, 90, 600, 400, true);
  running_ = std::make_unique<RunningProgram>(directory_.path());
  EXPECT_TRUE(IsZoomed(running_->hwnd()));
  const RECT normal = NormalBounds();
  EXPECT_EQ(normal.left, 80);
  EXPECT_EQ(normal.right - normal.left, 600);
  running_->Close();
  EXPECT_EQ(Stored("窗口最大化"), "1");
  EXPECT_EQ(Stored("窗口左"), "80");
  EXPECT_EQ(Stored("窗口宽"), "600");
}

// The monitor the window was left on is gone: it opens in the work area, its size kept
// where it fits.
TEST_F(WindowPlacementTest, APlaceOffEveryMonitorIsMovedIntoTheWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  struct Case {
    const char* name;
    int left, top, width, height;
  };
  const Case cases[] = {
      {"right of the screen", work.right + 2000, 100, 640, 480},
      {"above and left of it", -3000, -2000, 640, 480},
      {"larger than it", -10, -10, work.right - work.left + 500, work.bottom - work.top + 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.left, c.top, c.width, c.height, false);
    running_ = std::make_unique<RunningProgram>(directory_.path());
    const RECT opened = WindowBounds();
    EXPECT_GE(opened.left, work.left);
    EXPECT_GE(opened.top, work.top);
    EXPECT_LE(opened.right, work.right);
    EXPECT_LE(opened.bottom, work.bottom);
    EXPECT_EQ(opened.right - opened.left, std::min<int>(c.width, work.right - work.left));
    running_.reset();
  }
}

TEST_F(WindowPlacementTest, WithoutAStoredPlaceTheWindowOpensAtItsDesignPlace) {
  running_ = std::make_unique<RunningProgram>(directory_.path());
  const RECT opened = WindowBounds();
  EXPECT_EQ(opened.left, MulDiv(50, static_cast<int>(GetDpiForSystem()), 96));
  EXPECT_FALSE(IsZoomed(running_->hwnd()));
}

class LeastSizeTest : public WindowPlacementTest {};

// A window closed at the least size of 96 DPI, or smaller, opens at the least size of the
// screen's DPI, with rows of the list and the whole status bar in view.
TEST_F(LeastSizeTest, AWindowLeftSmallOpensAtTheLeastSizeOfTheScreensDpiWithItsListShown) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"the least size at 96 DPI", 480, 240}, {"smaller", 300, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(60, 70, c.width, c.height, false);
    running_ = std::make_unique<RunningProgram>(directory_.path());
    const HWND window = running_->hwnd();
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    if (const char* expected = std::getenv("TARNWICK_EXPECTED_DPI")) {
      EXPECT_EQ(dpi, std::atoi(expected));
    }
    const WindowSize least = MinimumWindowSize(dpi);
    const RECT opened = WindowBounds();
    EXPECT_EQ(opened.left, 60);
    EXPECT_EQ(opened.right - opened.left, std::max(c.width, least.width));
    EXPECT_EQ(opened.bottom - opened.top, std::max(c.height, least.height));

    const HWND list = GetDlgItem(window, IDC_SERVER_LIST);
    EXPECT_GE(ListView_GetCountPerPage(list), 3);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT status{};
    GetWindowRect(FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr), &status);
    RECT list_bounds{};
    GetWindowRect(list, &list_bounds);
    EXPECT_GE(status.top, list_bounds.bottom);
    EXPECT_LE(status.bottom, client.bottom);
    EXPECT_LE(status.right, client.right);
    running_.reset();
  }
}

}  // namespace
}  // namespace tarnwick::test
