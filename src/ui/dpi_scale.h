// Sizes are written at 96 DPI and scaled to the DPI of the monitor they are shown on.
#pragma once

namespace tarnwick {

inline constexpr int kDesignDpi = 96;

// design_pixels at 96 DPI in pixels at dpi, rounded to nearest as MulDiv does.
int ScaleToDpi(int design_pixels, int dpi);
// pixels at dpi in pixels at 96 DPI, rounded to nearest: the inverse of ScaleToDpi.
int UnscaleFromDpi(int pixels, int dpi);

}  // namespace tarnwick
