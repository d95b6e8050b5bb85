// The size of a display as the system reports its current mode.
#pragma once

#include <optional>

namespace tarnwick {

struct DisplayMode {
  int bits_per_pixel = 0;
  int width = 0;
  int height = 0;
  int frequency = 0;
};

// The current mode of the display adapter with the given index (0 for the primary one);
// nullopt when there is no such adapter or its mode cannot be read.
std::optional<DisplayMode> QueryScreenResolution(int device_index = 0);

}  // namespace tarnwick
