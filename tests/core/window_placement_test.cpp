/*
 * Tests how a window placement is stored in and read from the settings file, and how a stored
 * rectangle is fitted to the screens' work areas and to the least size for a DPI. Rectangles are
 * left, top, right, bottom, so {10, 20, 910, 620} is 900 wide.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/scratch_directory.h"

namespace tarnwick {
namespace {

TEST(WindowPlacementTest, StoredAndReadBackWithTheOtherSettingsKept) {
  ScratchDirectory directory;
  const SettingsFile settings(directory.path() / "config.ini");
  // An empty settings file gives no placement at all, not a default one.
  EXPECT_EQ(ReadWindowPlacement(settings), std::nullopt);
  // Written first so the end of the test can show that the placement writes kept this key of the
  // same section.
  ASSERT_TRUE(settings.WriteSetting("配置", "颜色1", "255"));
  for (const WindowPlacement& placement : {WindowPlacement{{-1800, 40, -600, 840}, false},
                                           WindowPlacement{{10, 20, 910, 620}, true}}) {
    std::vector<std::string> texts;
    ASSERT_TRUE(settings.WriteSettings(WindowPlacementEntries(placement, texts)));
    EXPECT_EQ(ReadWindowPlacement(settings), placement);
  }
  // The last placement written runs from 10 to 910, so 900 wide.
  EXPECT_EQ(settings.ReadSetting("配置", "窗口宽"), "900");
  EXPECT_EQ(settings.ReadSetting("配置", "颜色1"), "255");
}

TEST(WindowPlacementTest, ASizeThatIsNoSizeIsNoPlacement) {
  ScratchDirectory directory;
  const SettingsFile settings(directory.path() / "config.ini");
  // Zero, a negative width and text that is no number are each refused, even with a valid height
  // of 400.
  for (const char* width : {"0", "-5", "wide"}) {
    ASSERT_TRUE(settings.WriteSetting("配置", "窗口宽", width));
    ASSERT_TRUE(settings.WriteSetting("配置", "窗口高", "400"));
    EXPECT_EQ(ReadWindowPlacement(settings), std::nullopt) << width;
  }
}

TEST(WindowPlacementTest, AWindowOffTheWorkAreasIsMovedIntoTheOneItOverlapsMost) {
  // A primary monitor with a task bar below, and a second monitor to its left.
  const std::vector<ScreenRect> areas = {{0, 0, 1920, 1040}, {-1280, 0, 0, 1024}};
  struct Case {
    const char* name;
    ScreenRect window;
    ScreenRect kept;
  };
  const Case cases[] = {
      {"on the primary", {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"on the second", {-1200, 50, -400, 650}, {-1200, 50, -400, 650}},
      {"monitor gone: onto the primary", {3000, 200, 3800, 800}, {1120, 200, 1920, 800}},
      {"above every screen", {200, -900, 1000, -300}, {200, 0, 1000, 600}},
      {"mostly on the second", {-700, 100, 100, 700}, {-800, 100, 0, 700}},
      {"below the task bar edge", {100, 600, 900, 1200}, {100, 440, 900, 1040}},
      {"larger than the screen", {-50, -50, 2500, 1500}, {0, 0, 1920, 1040}},
  };
  // Traces: the window off every area ends on the first area listed, moved left by 3800 minus 1920
  // to a left edge of 1120. The window with 700 pixels on the second area and 100 on the primary
  // goes to the second and shifts 100 left to a right edge of 0. The one below the task bar rises
  // 160 to a bottom of 1040.
  for (const Case& c : cases) {
    EXPECT_EQ(KeepInWorkArea(c.window, areas), c.kept) << c.name;
  }
  // With no work areas the window comes back unchanged.
  EXPECT_EQ(KeepInWorkArea({5000, 0, 5100, 100}, {}), (ScreenRect{5000, 0, 5100, 100}));
}

TEST(WindowPlacementTest, TheWindowOpensAsLargeAsItWasLeftButNeverBelowTheLeastSizeOfItsDpi) {
  const std::vector<ScreenRect> areas = {{0, 0, 1920, 1040}};
  EXPECT_EQ(MinimumWindowSize(96), (WindowSize{480, 240}));
  // 144 DPI is 1.5 times 96, so 480 by 240 becomes 720 by 360.
  EXPECT_EQ(MinimumWindowSize(144), (WindowSize{720, 360}));
  struct Case {
    const char* name;
    ScreenRect stored;
    int dpi;
    ScreenRect opened;
  };
  const Case cases[] = {
      {"larger than the least size", {100, 100, 900, 700}, 144, {100, 100, 900, 700}},
      {"the least size at its own DPI", {100, 100, 580, 340}, 96, {100, 100, 580, 340}},
      {"the least size of 96 DPI at 144", {100, 100, 580, 340}, 144, {100, 100, 820, 460}},
      {"wide enough, too low", {100, 100, 1000, 300}, 144, {100, 100, 1000, 460}},
      {"grown past the screen's edge: moved in",
       {1700, 900, 2180, 1040},
       144,
       {1200, 680, 1920, 1040}},
  };
  // Growing keeps the top-left corner. The last case grows 480 by 140 to 720 by 360, which reaches
  // right 2420 and bottom 1260, and is then moved back to right 1920 and bottom 1040.
  for (const Case& c : cases) {
    EXPECT_EQ(OpeningBounds(c.stored, c.dpi, areas), c.opened) << c.name;
  }
  const ScreenRect small_screen[] = {{0, 0, 600, 300}};
  // The least size at 144 DPI, 720 by 360, exceeds the 600 by 300 area, and the area wins.
  EXPECT_EQ(OpeningBounds({0, 0, 480, 240}, 144, small_screen), (ScreenRect{0, 0, 600, 300}))
      << "no larger than the work area";
}

}  // namespace
}  // namespace tarnwick
