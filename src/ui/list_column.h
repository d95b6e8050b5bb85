// A column of a report list as a window design gives it: title, width in pixels at
// 96 DPI, alignment.
#pragma once

#include <string_view>

namespace tarnwick {

enum class ColumnAlignment { kLeft, kCentre };

struct ListColumn {
  std::string_view title;
  int width;
  ColumnAlignment alignment;
};

}  // namespace tarnwick
