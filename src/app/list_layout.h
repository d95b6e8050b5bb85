// Column widths and list colours kept in the settings file between runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/window_placement.h"
#include "base/sort_order.h"
#include "store/settings_file.h"
#include "ui/list_column.h"

namespace tarnwick {

// Stored width of every column, keyed by its title; 0 where the design width stays
// (missing, zero, negative or not a number).
std::vector<int> ReadColumnWidths(const SettingsFile& settings, std::string_view section,
                                  std::span<const ListColumn> columns);

struct ListWidths {
  std::string_view section;
  std::span<const ListColumn> columns;
  std::span<const int> widths;
  ListSort sort;  // kept under "排序" in the same section
};

// The sort a list was left with; the stored order when none is kept.
ListSort ReadListSort(const SettingsFile& settings, std::string_view section,
                      std::span<const ListColumn> columns);

struct PickerColours {
  std::int32_t background;  // 颜色选择器1
  std::int32_t text;        // 颜色选择器2
  friend bool operator==(const PickerColours&, const PickerColours&) = default;
};

PickerColours ReadPickerColours(const SettingsFile& settings);

// Writes the column widths and the sort of the lists, the two colours and the window's placement,
// when given, with one write of the file.
bool WriteListLayout(const SettingsFile& settings, std::span<const ListWidths> lists,
                     PickerColours colours,
                     const std::optional<WindowPlacement>& window = std::nullopt);

// The colours the lists get from the pickers: "no colour" gives a light grey background
// and black text.
inline constexpr std::int32_t kNoColour = -16777216;
std::uint32_t ListBackgroundFor(std::int32_t picker_colour);
std::uint32_t ListTextFor(std::int32_t picker_colour);

}  // namespace tarnwick
