#include "app/main_layout.h"

#include <algorithm>

#include "ui/dpi_scale.h"

namespace tarnwick {
namespace {

struct RowControl {
  int left;       // where the window design puts it
  int width;      // its design width
  int min_width;  // the least width that still shows its whole text
};

constexpr std::array<RowControl, kTopRowCount> kTopRow{{
    {150, 150, 80},  // 分组选择框
    {300, 80, 64},   // 新建分组
    {400, 80, 64},   // 费用统计
    {500, 30, 30},   // 明
    {550, 80, 76},   // 颜色选择器1
    {650, 80, 76},   // 颜色选择器2
    {745, 50, 44},   // 设置
}};
constexpr int kDesignGap = 4;

// Every control where the window design puts it, when the design fits.
bool PlaceAsDesigned(const MainLayoutInput& input, int row, MainLayout& layout) {
  const int dpi = input.dpi;
  const RowControl& last = kTopRow.back();
  if (ScaleToDpi(last.left + last.width, dpi) > input.client_width ||
      input.tabs_right > ScaleToDpi(kTopRow.front().left, dpi)) {
    return false;
  }
  for (std::size_t i = 0; i < kTopRow.size(); ++i) {
    layout.top_row[i] =
        Bounds{ScaleToDpi(kTopRow[i].left, dpi), 0, ScaleToDpi(kTopRow[i].width, dpi), row};
  }
  return true;
}

// Every control on the tab strip's line, the drop-down lists shrunk as far as needed.
bool PlaceShrunk(const MainLayoutInput& input, int start, int row, MainLayout& layout) {
  const int dpi = input.dpi;
  const int gap = ScaleToDpi(kDesignGap, dpi);
  int design = 0;
  int least = 0;
  for (const RowControl& control : kTopRow) {
    design += ScaleToDpi(control.width, dpi) + gap;
    least += ScaleToDpi(control.min_width, dpi) + gap;
  }
  const int room = input.client_width - start;
  if (least > room) {
    return false;
  }
  // Each control gives up the same share of what it can give.
  const int give = std::max(design - room, 0);
  const int can_give = std::max(design - least, 1);
  int left = start;
  for (std::size_t i = 0; i < kTopRow.size(); ++i) {
    const int width = ScaleToDpi(kTopRow[i].width, dpi);
    const int spare = width - ScaleToDpi(kTopRow[i].min_width, dpi);
    const int shrunk = width - (spare * give + can_give - 1) / can_give;
    layout.top_row[i] = Bounds{left, 0, shrunk, row};
    left += shrunk + gap;
  }
  return true;
}

// Left to right over as many lines as needed: the first right of the page tabs, the next
// ones below the tab strip across the whole width. Returns the bottom of the last line.
int PlaceWrapped(const MainLayoutInput& input, int start, int row, MainLayout& layout) {
  const int dpi = input.dpi;
  const int gap = ScaleToDpi(kDesignGap, dpi);
  const int line_end = input.client_width;
  int left = start;
  int top = 0;
  bool line_empty = true;
  for (std::size_t i = 0; i < kTopRow.size(); ++i) {
    const int width = ScaleToDpi(kTopRow[i].width, dpi);
    const int least = ScaleToDpi(kTopRow[i].min_width, dpi);
    if (!line_empty && left + least > line_end) {
      top = top == 0 ? std::max(input.tab_strip_height, row) + gap : top + row + gap;
      left = gap;
      line_empty = true;
    }
    const int placed = std::max(std::min(width, line_end - left), least);
    layout.top_row[i] = Bounds{left, top, placed, row};
    left += placed + gap;
    line_empty = false;
  }
  return top + row;
}

}  // namespace

MainLayout ComputeMainLayout(const MainLayoutInput& input) {
  MainLayout layout;
  const int width = std::max(input.client_width, 0);
  const int height = std::max(input.client_height, 0);
  const int dpi = input.dpi;
  const int row = ScaleToDpi(kDesignRowHeight, dpi);
  const int gap = ScaleToDpi(kDesignGap, dpi);
  layout.tabs = Bounds{0, 0, width, height};
  // The lists begin below the tab strip and below the controls of its line.
  int lists_top = std::clamp(std::max(input.tab_strip_height, row), 0, height);
  const int start = input.tabs_right + gap;
  if (!PlaceAsDesigned(input, row, layout) && !PlaceShrunk(input, start, row, layout)) {
    const int rows_bottom = PlaceWrapped(input, start, row, layout);
    lists_top = std::clamp(std::max(lists_top, rows_bottom + gap), 0, height);
  }
  layout.lists = Bounds{0, lists_top, width, height - lists_top};
  return layout;
}

}  // namespace tarnwick
