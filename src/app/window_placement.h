// The main window's size, position and maximised state, kept in the settings file between
// runs, and brought back into the screen's work area when the monitor it was on is gone;
// never smaller than the least size at the DPI it opens at.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/settings_file.h"

namespace tarnwick {

// A rectangle on the virtual screen, in pixels; right and bottom lie just outside.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowPlacement {
  ScreenRect bounds;  // the window when it is neither maximised nor minimised
  bool maximised = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The least size of the main window, its frame included, at 96 DPI.
inline constexpr WindowSize kDesignMinimumWindowSize{480, 240};

// The least size of the main window at dpi.
WindowSize MinimumWindowSize(int dpi);

// The placement stored, nullopt when none is or its size is not a size.
std::optional<WindowPlacement> ReadWindowPlacement(const SettingsFile& settings);

// The settings that store the placement; texts holds their values and must outlive them.
std::vector<SettingEntry> WindowPlacementEntries(const WindowPlacement& placement,
                                                 std::vector<std::string>& texts);

// The window as it is when a work area holds it whole; otherwise moved (and made smaller
// where it does not fit) into the work area it overlaps most, or into the first (the
// primary monitor's) when it overlaps none. Unchanged when there is no work area.
ScreenRect KeepInWorkArea(const ScreenRect& window, std::span<const ScreenRect> work_areas);

// Where a window stored with bounds opens on a screen of dpi: as large as it was left but
// at least MinimumWindowSize(dpi) (grown to the right and down, as a window left at the
// least size of a lower DPI would otherwise show no list), then kept in the work area.
ScreenRect OpeningBounds(const ScreenRect& bounds, int dpi, std::span<const ScreenRect> work_areas);

}  // namespace tarnwick
