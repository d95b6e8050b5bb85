// Where the main window's controls go, for a client area of a given size and a given
// DPI. Design sizes are at 96 DPI; everything scales with the monitor's DPI.
//
// At the design width the top row stands where the window design puts it, right of the
// page tabs over the tab strip. In a narrower window the drop-down lists shrink first;
// when the row still does not fit, it wraps onto lines below the tab strip and the lists
// move down, so every control stays inside the window at any width.
#pragma once

#include <array>

namespace tarnwick {

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The design size of the client area at 96 DPI, and of the top row.
inline constexpr int kDesignClientWidth = 800;
inline constexpr int kDesignClientHeight = 480;
inline constexpr int kDesignRowHeight = 20;

// The controls of the top row, left to right.
enum TopRowControl {
  kGroupSelectorControl,
  kNewGroupControl,
  kFeeStatisticsControl,
  kPlainDisplayControl,
  kBackColourControl,
  kTextColourControl,
  kSettingsControl,
  kTopRowCount,
};

struct MainLayout {
  Bounds tabs;
  Bounds lists;  // both lists take the same place; the tab shows one of them
  std::array<Bounds, kTopRowCount> top_row;
};

struct MainLayoutInput {
  int client_width = 0;
  int client_height = 0;     // without the status bar
  int tab_strip_height = 0;  // the header of the tab control, as the control reports it
  int tabs_right = 0;        // the right edge of the last page tab
  int dpi = 96;
};

MainLayout ComputeMainLayout(const MainLayoutInput& input);

}  // namespace tarnwick
