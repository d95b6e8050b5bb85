/*
 * Checks Anchored for each anchor: which edges of a control move with the window's width and
 * height growth, and that shrinking never makes a control smaller than its first rect.
 */
#include "ui/anchored_layout.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(AnchoredLayoutTest, EachEdgeFollowsTheSideItIsAnchoredToAndNeverShrinksBelowTheFirstSize) {
  // Fields are left, top, right, bottom, as the cases show: stretching across moves only the right
  // edge from 110 to 140.
  const ControlRect rect{10, 20, 110, 70};
  struct Case {
    const char* what;
    Anchor anchor;
    ControlRect grown;
  };
  const Case cases[] = {
      {"stays", kStays, {10, 20, 110, 70}},
      {"stretches across", kStretchesAcross, {10, 20, 140, 70}},
      {"stretches both ways", kStretchesBoth, {10, 20, 140, 120}},
      {"follows the right side", kFollowsRight, {40, 20, 140, 70}},
      {"follows the bottom", kFollowsBottom, {10, 70, 110, 120}},
      {"follows the bottom, stretches across", kFollowsBottomStretchesAcross, {10, 70, 140, 120}},
      {"follows the bottom right corner", kFollowsBottomRight, {40, 70, 140, 120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Anchored(rect, c.anchor, 30, 50), c.grown) << c.what;
    // Negative growth gives back the first rect for every anchor, so controls never move up or
    // left of it.
    EXPECT_EQ(Anchored(rect, c.anchor, -30, -50), rect) << c.what << ", smaller than at first";
  }
}

}  // namespace
}  // namespace tarnwick
