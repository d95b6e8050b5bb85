// Where the controls of a window that can be resized go: each keeps its distance to the
// sides of the window it is anchored to, so that it moves with the right or bottom side,
// or stretches with the window, as the window grows beyond the size it was laid out for.
#pragma once

namespace tarnwick {

struct ControlRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

// How a control follows the window's growth: its left, right, top and bottom edges each
// move with the window's right or bottom side, or stay.
struct Anchor {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
};
inline constexpr Anchor kStays{};
inline constexpr Anchor kStretchesAcross{false, true, false, false};
inline constexpr Anchor kStretchesBoth{false, true, false, true};
inline constexpr Anchor kFollowsRight{true, true, false, false};
inline constexpr Anchor kFollowsBottom{false, false, true, true};
inline constexpr Anchor kFollowsBottomStretchesAcross{false, true, true, true};
inline constexpr Anchor kFollowsBottomRight{true, true, true, true};

// The control laid out at rect for the window's first size, once the window has grown by
// grow_x and grow_y (never below 0: the first size is the smallest).
ControlRect Anchored(const ControlRect& rect, Anchor anchor, int grow_x, int grow_y);

}  // namespace tarnwick
