/*
 * Reads the current display mode of one adapter in two steps: the index picks the adapter, and the
 * device name from that step selects the settings to read. Any failed step gives nullopt.
 */
#include "connect/screen_resolution_win.h"

#include <windows.h>

namespace tarnwick {

std::optional<DisplayMode> QueryScreenResolution(int device_index) {
  if (device_index < 0) {
    return std::nullopt;
  }
  DISPLAY_DEVICEW device{};
  // Both calls need the structure size set before they fill the structure.
  device.cb = sizeof(device);
  if (!EnumDisplayDevicesW(nullptr, static_cast<DWORD>(device_index), &device,
                           EDD_GET_DEVICE_INTERFACE_NAME)) {
    return std::nullopt;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) {
    return std::nullopt;
  }
  return DisplayMode{static_cast<int>(mode.dmBitsPerPel), static_cast<int>(mode.dmPelsWidth),
                     static_cast<int>(mode.dmPelsHeight),
                     static_cast<int>(mode.dmDisplayFrequency)};
}

}  // namespace tarnwick
