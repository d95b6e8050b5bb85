/*
 * Reads and writes the column widths, the sort and the two picker colours in the settings file.
 * Widths are kept per list section under each column's title, and the colours are kept in the
 * configuration section. WriteListLayout collects every value as text and hands all entries to one
 * WriteSettings call.
 */
#include "app/list_layout.h"

#include <algorithm>
#include <string>

#include "base/text_to_int.h"

namespace tarnwick {
namespace {

constexpr std::string_view kConfigSection = "配置";
constexpr std::string_view kBackgroundKey = "颜色1";
constexpr std::string_view kTextKey = "颜色2";
constexpr std::string_view kSortKey = "排序";

}  // namespace

std::vector<int> ReadColumnWidths(const SettingsFile& settings, std::string_view section,
                                  std::span<const ListColumn> columns) {
  std::vector<int> widths;
  widths.reserve(columns.size());
  for (const ListColumn& column : columns) {
    const int width = TextToInt(settings.ReadSetting(section, column.title, "0"));
    // A zero, negative or unparsable stored value becomes 0, meaning the designed width stays.
    widths.push_back(width > 0 ? width : 0);
  }
  return widths;
}

ListSort ReadListSort(const SettingsFile& settings, std::string_view section,
                      std::span<const ListColumn> columns) {
  return ReadSortSetting(settings.ReadSetting(section, kSortKey), static_cast<int>(columns.size()));
}

PickerColours ReadPickerColours(const SettingsFile& settings) {
  return PickerColours{TextToInt(settings.ReadSetting(kConfigSection, kBackgroundKey, "-16777216")),
                       TextToInt(settings.ReadSetting(kConfigSection, kTextKey, "0"))};
}

bool WriteListLayout(const SettingsFile& settings, std::span<const ListWidths> lists,
                     PickerColours colours, const std::optional<WindowPlacement>& window) {
  // Two for the colours, plus per list one entry per column that has a width, plus one for the
  // sort.
  std::size_t count = 2;
  for (const ListWidths& list : lists) {
    count += std::min(list.columns.size(), list.widths.size()) + 1;
  }
  // The entries look into the texts: these must not move once made.
  std::vector<std::string> texts;
  // SettingEntry holds views into these strings; reserving the full count up front stops push_back
  // from reallocating and moving them, which would leave earlier entries pointing at freed text.
  texts.reserve(count);
  std::vector<SettingEntry> entries;
  entries.reserve(count);
  const auto add = [&](std::string_view section, std::string_view key, std::int32_t value) {
    texts.push_back(std::to_string(value));
    entries.push_back(SettingEntry{section, key, texts.back()});
  };
  for (const ListWidths& list : lists) {
    for (std::size_t i = 0; i < list.columns.size() && i < list.widths.size(); ++i) {
      add(list.section, list.columns[i].title, list.widths[i]);
    }
    texts.push_back(SortSettingText(list.sort));
    entries.push_back(SettingEntry{list.section, kSortKey, texts.back()});
  }
  add(kConfigSection, kBackgroundKey, colours.background);
  add(kConfigSection, kTextKey, colours.text);
  // Declared here so whatever WindowPlacementEntries fills in lives until WriteSettings has run.
  std::vector<std::string> window_texts;
  if (window) {
    const std::vector<SettingEntry> placement = WindowPlacementEntries(*window, window_texts);
    entries.insert(entries.end(), placement.begin(), placement.end());
  }
  return settings.WriteSettings(entries);
}

std::uint32_t ListBackgroundFor(std::int32_t picker_colour) {
  // kNoColour maps to a fixed light grey; any other picker value is passed through unchanged as
  // the list colour.
  return picker_colour == kNoColour ? 0xF0F0F0u : static_cast<std::uint32_t>(picker_colour);
}

std::uint32_t ListTextFor(std::int32_t picker_colour) {
  return picker_colour == kNoColour ? 0u : static_cast<std::uint32_t>(picker_colour);
}

}  // namespace tarnwick
