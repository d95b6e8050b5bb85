/*
 * Scales pixel values between 96 DPI and another DPI with one rounding multiply-divide.
 */
#include "ui/dpi_scale.h"

namespace tarnwick {

namespace {

int MultiplyDivide(int value, int multiplier, int divisor) {
  // A DPI of zero or less leaves the value unscaled.
  if (divisor <= 0) {
    return value;
  }
  const long long product = static_cast<long long>(value) * multiplier;
  // Half the divisor is added away from zero before the truncating divide: 15 at 144 DPI gives
  // 2160, plus 48, divided by 96, which is 23.
  return static_cast<int>((product + (product >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

}  // namespace

int ScaleToDpi(int design_pixels, int dpi) {
  return MultiplyDivide(design_pixels, dpi, kDesignDpi);
}

int UnscaleFromDpi(int pixels, int dpi) {
  return MultiplyDivide(pixels, kDesignDpi, dpi);
}

}  // namespace tarnwick
