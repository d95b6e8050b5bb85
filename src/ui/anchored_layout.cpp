/*
 * Shifts each anchored edge by the window's growth, with the growth clamped at zero.
 */
#include "ui/anchored_layout.h"

#include <algorithm>

namespace tarnwick {

ControlRect Anchored(const ControlRect& rect, Anchor anchor, int grow_x, int grow_y) {
  grow_x = std::max(grow_x, 0);
  grow_y = std::max(grow_y, 0);
  // With left 10, right 110, kFollowsRight and grow_x 50, the result is left 60, right 160; with
  // kStretchesAcross it is left 10, right 160.
  return {rect.left + (anchor.left ? grow_x : 0), rect.top + (anchor.top ? grow_y : 0),
          rect.right + (anchor.right ? grow_x : 0), rect.bottom + (anchor.bottom ? grow_y : 0)};
}

}  // namespace tarnwick
