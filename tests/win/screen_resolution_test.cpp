/*
 * Checks QueryScreenResolution. Adapter 0 must match the primary display size from
 * GetSystemMetrics and report a positive colour depth, while adapter indexes 1000 and -1 give no
 * value.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "connect/screen_resolution_win.h"

namespace tarnwick {
namespace {

TEST(QueryScreenResolution, ReportsThePrimaryDisplaySize) {
  const std::optional<DisplayMode> mode = QueryScreenResolution(0);
  ASSERT_TRUE(mode.has_value());
  EXPECT_GT(mode->width, 0);
  EXPECT_GT(mode->height, 0);
  EXPECT_EQ(mode->width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(mode->height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(mode->bits_per_pixel, 0);
}

TEST(QueryScreenResolution, NoAdapterGivesNothing) {
  EXPECT_FALSE(QueryScreenResolution(1000).has_value());
  EXPECT_FALSE(QueryScreenResolution(-1).has_value());
}

}  // namespace
}  // namespace tarnwick
