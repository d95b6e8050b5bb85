#include "ui/dpi_scale.h"

namespace tarnwick {

int ScaleToDpi(int design_pixels, int dpi) {
  const long long scaled = static_cast<long long>(design_pixels) * dpi;
  return static_cast<int>((scaled + (scaled >= 0 ? kDesignDpi / 2 : -kDesignDpi / 2)) / kDesignDpi);
}

}  // namespace tarnwick
