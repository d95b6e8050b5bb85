// The main window's size, position and maximised state: kept in the settings file when
// the window closes and brought back when it opens, at least the least size at the DPI it
// opens at, moved into the work area of a monitor when the one it was left on is gone.
#include <windows.h>

#include <vector>

#include "app/main_layout.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "ui/dpi_scale.h"

namespace tarnwick {
namespace {

// The design place of the window's top left corner, at 96 DPI.
constexpr int kDesignLeft = 50;
constexpr int kDesignTop = 50;

ScreenRect ScreenRectOf(const RECT& rect) {
  return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    auto& list = *reinterpret_cast<std::vector<ScreenRect>*>(areas);
    const ScreenRect area = ScreenRectOf(info.rcWork);
    // The primary monitor's comes first.
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
      list.insert(list.begin(), area);
    } else {
      list.push_back(area);
    }
  }
  return TRUE;
}

std::vector<ScreenRect> WorkAreas() {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// The placement of a window gives its normal bounds in workspace coordinates, which start
// at the top left corner of the primary monitor's work area.
POINT WorkspaceOrigin() {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

WindowPlacement MainWindow::OpeningPlacement() const {
  const SettingsFile::ReadBatch reads = program_.settings.BatchReads();
  if (const std::optional<WindowPlacement> stored = ReadWindowPlacement(program_.settings)) {
    return WindowPlacement{OpeningBounds(stored->bounds, static_cast<int>(dpi_), WorkAreas()),
                           stored->maximised};
  }
  const int dpi = static_cast<int>(dpi_);
  RECT frame{0, 0, ScaleToDpi(kDesignClientWidth, dpi), ScaleToDpi(kDesignClientHeight + 22, dpi)};
  AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi_);
  OffsetRect(&frame, ScaleToDpi(kDesignLeft, dpi) - frame.left,
             ScaleToDpi(kDesignTop, dpi) - frame.top);
  return WindowPlacement{ScreenRectOf(frame), false};
}

WindowPlacement MainWindow::CurrentPlacement() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window_, &placement);
  RECT bounds = placement.rcNormalPosition;
  const POINT origin = WorkspaceOrigin();
  OffsetRect(&bounds, origin.x, origin.y);
  const bool maximised =
      placement.showCmd == SW_SHOWMAXIMIZED ||
      (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
  return WindowPlacement{ScreenRectOf(bounds), maximised};
}

}  // namespace tarnwick
