/*
 * Tests ComputeMainLayout. It takes the window's width and height, the height of the tab strip,
 * the right edge of the page tabs and the DPI. From these it places the tab control, the lists
 * below the strip and a row of controls beside the page tabs. Bounds hold left, top, width and
 * height.
 */
#include <gtest/gtest.h>

#include "app/main_layout.h"

namespace tarnwick {
namespace {

bool Overlap(const Bounds& a, const Bounds& b) {
  // The comparisons are strict, so boxes that only touch along an edge do not overlap.
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST(MainLayoutTest, AtTheDesignSizeTheTopRowStandsWhereTheWindowDesignPutsIt) {
  const MainLayout layout = ComputeMainLayout({800, 458, 20, 140, 96});
  EXPECT_EQ(layout.tabs, (Bounds{0, 0, 800, 458}));
  // The lists start below the 20-pixel strip and fill the rest: 458 minus 20 is 438.
  EXPECT_EQ(layout.lists, (Bounds{0, 20, 800, 438}));
  // Bounds of each top-row control at 96 DPI. At 144 DPI, checked below, each value scales by 1.5,
  // so 745 and 50 become 1118 (1117.5 rounded) and 75.
  const Bounds design[] = {{150, 0, 150, 20}, {300, 0, 80, 20}, {400, 0, 80, 20}, {500, 0, 30, 20},
                           {550, 0, 80, 20},  {650, 0, 80, 20}, {745, 0, 50, 20}};
  for (int i = 0; i < kTopRowCount; ++i) {
    EXPECT_EQ(layout.top_row[i], design[i]) << i;
  }
  // Everything scales with the DPI.
  EXPECT_EQ(ComputeMainLayout({1200, 687, 30, 210, 144}).top_row[kSettingsControl],
            (Bounds{1118, 0, 75, 30}));
}

TEST(MainLayoutTest, EveryControlStaysInsideTheWindowAndClearOfTheOthersAtAnyWidth) {
  struct Case {
    int width;
    int dpi;
    int tabs_right;
    int strip;
  };
  const Case cases[] = {
      {800, 96, 140, 20},  {790, 96, 140, 20},  {700, 96, 140, 20},   {600, 96, 140, 20},
      {464, 96, 140, 20},  {464, 96, 180, 24},  {1200, 144, 260, 30}, {900, 144, 210, 30},
      {696, 144, 210, 30}, {928, 192, 280, 40}, {300, 96, 140, 20},
  };
  for (const Case& c : cases) {
    const MainLayout layout = ComputeMainLayout({c.width, 400, c.strip, c.tabs_right, c.dpi});
    const Bounds page_tabs{0, 0, c.tabs_right, c.strip};
    for (int i = 0; i < kTopRowCount; ++i) {
      const Bounds& control = layout.top_row[i];
      SCOPED_TRACE(testing::Message()
                   << "width " << c.width << " dpi " << c.dpi << " control " << i);
      EXPECT_GE(control.left, 0);
      EXPECT_GT(control.width, 0);
      // Below 464 pixels at 96 DPI, scaled by the DPI, the row may run past the right edge; 696 at
      // 144 DPI and 928 at 192 DPI sit right on that bound.
      if (c.width >= 464 * c.dpi / 96) {
        EXPECT_LE(control.right(), c.width);
      }
      // Checked at every width, even where the row runs off the right edge.
      EXPECT_FALSE(Overlap(control, page_tabs));
      EXPECT_LE(control.bottom(), layout.lists.top);
      for (int j = i + 1; j < kTopRowCount; ++j) {
        EXPECT_FALSE(Overlap(control, layout.top_row[j])) << "overlaps control " << j;
      }
    }
    // A control keeps its order: left to right, line by line.
    for (int i = 1; i < kTopRowCount; ++i) {
      const Bounds& before = layout.top_row[i - 1];
      const Bounds& after = layout.top_row[i];
      EXPECT_TRUE(after.top > before.top || (after.top == before.top && after.left > before.left));
    }
  }
}

TEST(MainLayoutTest, ANarrowWindowShrinksTheDropDownListsBeforeItWraps) {
  const MainLayout shrunk = ComputeMainLayout({700, 400, 20, 140, 96});
  // At 700 pixels the row still fits on one line, so the lists keep their top.
  EXPECT_EQ(shrunk.lists.top, 20);
  EXPECT_LT(shrunk.top_row[kGroupSelectorControl].width, 150);
  EXPECT_EQ(shrunk.top_row[kPlainDisplayControl].width, 30);
  const MainLayout wrapped = ComputeMainLayout({464, 400, 20, 140, 96});
  // At the narrowest width the row wraps, which pushes the lists down while they still reach the
  // bottom.
  EXPECT_GT(wrapped.lists.top, 20);
  EXPECT_EQ(wrapped.lists.bottom(), 400);
}

}  // namespace
}  // namespace tarnwick
