#include "app/list_layout.h"

#include <string>

#include "monitor/text_to_int.h"

namespace tarnwick {
namespace {

constexpr std::string_view kConfigSection = "配置";
constexpr std::string_view kBackgroundKey = "颜色1";
constexpr std::string_view kTextKey = "颜色2";

}  // namespace

std::vector<int> ReadColumnWidths(const SettingsFile& settings, std::string_view section,
                                  std::span<const ColumnSpec> columns) {
  std::vector<int> widths;
  widths.reserve(columns.size());
  for (const ColumnSpec& column : columns) {
    const int width = TextToInt(settings.ReadSetting(section, column.title, "0"));
    widths.push_back(width > 0 ? width : 0);
  }
  return widths;
}

void WriteColumnWidths(const SettingsFile& settings, std::string_view section,
                       std::span<const ColumnSpec> columns, std::span<const int> widths) {
  for (std::size_t i = 0; i < columns.size() && i < widths.size(); ++i) {
    settings.WriteSetting(section, columns[i].title, std::to_string(widths[i]));
  }
}

PickerColours ReadPickerColours(const SettingsFile& settings) {
  return PickerColours{TextToInt(settings.ReadSetting(kConfigSection, kBackgroundKey, "-16777216")),
                       TextToInt(settings.ReadSetting(kConfigSection, kTextKey, "0"))};
}

void WritePickerColours(const SettingsFile& settings, PickerColours colours) {
  settings.WriteSetting(kConfigSection, kBackgroundKey, std::to_string(colours.background));
  settings.WriteSetting(kConfigSection, kTextKey, std::to_string(colours.text));
}

std::uint32_t ListBackgroundFor(std::int32_t picker_colour) {
  return picker_colour == kNoColour ? 0xF0F0F0u : static_cast<std::uint32_t>(picker_colour);
}

std::uint32_t ListTextFor(std::int32_t picker_colour) {
  return picker_colour == kNoColour ? 0u : static_cast<std::uint32_t>(picker_colour);
}

}  // namespace tarnwick
