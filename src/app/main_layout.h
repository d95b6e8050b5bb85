// Where the main window's controls go, for a client area of a given size and a given
// DPI. Design sizes are at 96 DPI; everything scales with the monitor's DPI.
#pragma once

namespace tarnwick {

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The design size of the client area at 96 DPI, and of the top row.
inline constexpr int kDesignClientWidth = 800;
inline constexpr int kDesignClientHeight = 480;
inline constexpr int kDesignRowHeight = 20;

struct MainLayout {
  Bounds tabs;
  Bounds lists;  // both lists take the same place; the tab shows one of them
  Bounds group_selector;
  Bounds new_group;
  Bounds fee_statistics;
  Bounds plain_display;
  Bounds back_colour;
  Bounds text_colour;
  Bounds settings;
};

// client_height excludes the status bar; tab_strip_height is the height of the tab
// control's header as the control reports it.
MainLayout ComputeMainLayout(int client_width, int client_height, int tab_strip_height, int dpi);

}  // namespace tarnwick
