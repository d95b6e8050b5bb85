// The main window's size, position and maximised state, kept in the settings file between
// runs, and brought back into the screen's work area when the monitor it was on is gone.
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

// The placement stored, nullopt when none is or its size is not a size.
std::optional<WindowPlacement> ReadWindowPlacement(const SettingsFile& settings);

// The settings that store the placement; texts holds their values and must outlive them.
std::vector<SettingEntry> WindowPlacementEntries(const WindowPlacement& placement,
                                                 std::vector<std::string>& texts);

// The window as it is when a work area holds it whole; otherwise moved (and made smaller
// where it does not fit) into the work area it overlaps most, or into the first (the
// primary monitor's) when it overlaps none. Unchanged when there is no work area.
ScreenRect KeepInWorkArea(const ScreenRect& window, std::span<const ScreenRect> work_areas);

}  // namespace tarnwick
