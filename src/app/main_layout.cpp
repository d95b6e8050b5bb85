#include "app/main_layout.h"

#include <algorithm>

#include "ui/dpi_scale.h"

namespace tarnwick {
namespace {

Bounds TopRowControl(int left, int width, int dpi) {
  return Bounds{ScaleToDpi(left, dpi), 0, ScaleToDpi(width, dpi),
                ScaleToDpi(kDesignRowHeight, dpi)};
}

}  // namespace

MainLayout ComputeMainLayout(int client_width, int client_height, int tab_strip_height, int dpi) {
  MainLayout layout;
  const int width = std::max(client_width, 0);
  const int height = std::max(client_height, 0);
  layout.tabs = Bounds{0, 0, width, height};
  const int strip = std::clamp(tab_strip_height, 0, height);
  layout.lists = Bounds{0, strip, width, height - strip};
  layout.group_selector = TopRowControl(150, 150, dpi);
  layout.new_group = TopRowControl(300, 80, dpi);
  layout.fee_statistics = TopRowControl(400, 80, dpi);
  layout.plain_display = TopRowControl(500, 30, dpi);
  layout.back_colour = TopRowControl(550, 80, dpi);
  layout.text_colour = TopRowControl(650, 80, dpi);
  layout.settings = TopRowControl(745, 50, dpi);
  return layout;
}

}  // namespace tarnwick
