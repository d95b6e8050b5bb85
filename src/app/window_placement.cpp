#include "app/window_placement.h"

#include <algorithm>

#include "base/text_to_int.h"
#include "ui/dpi_scale.h"

namespace tarnwick {
namespace {

constexpr std::string_view kConfigSection = "配置";
constexpr std::string_view kLeftKey = "窗口左";
constexpr std::string_view kTopKey = "窗口上";
constexpr std::string_view kWidthKey = "窗口宽";
constexpr std::string_view kHeightKey = "窗口高";
constexpr std::string_view kMaximisedKey = "窗口最大化";

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

bool Holds(const ScreenRect& area, const ScreenRect& window) {
  return window.left >= area.left && window.top >= area.top && window.right <= area.right &&
         window.bottom <= area.bottom;
}

}  // namespace

WindowSize MinimumWindowSize(int dpi) {
  return WindowSize{ScaleToDpi(kDesignMinimumWindowSize.width, dpi),
                    ScaleToDpi(kDesignMinimumWindowSize.height, dpi)};
}

std::optional<WindowPlacement> ReadWindowPlacement(const SettingsFile& settings) {
  const int width = TextToInt(settings.ReadSetting(kConfigSection, kWidthKey, "0"));
  const int height = TextToInt(settings.ReadSetting(kConfigSection, kHeightKey, "0"));
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  const int left = TextToInt(settings.ReadSetting(kConfigSection, kLeftKey, "0"));
  const int top = TextToInt(settings.ReadSetting(kConfigSection, kTopKey, "0"));
  return WindowPlacement{ScreenRect{left, top, left + width, top + height},
                         TextToInt(settings.ReadSetting(kConfigSection, kMaximisedKey, "0")) != 0};
}

std::vector<SettingEntry> WindowPlacementEntries(const WindowPlacement& placement,
                                                 std::vector<std::string>& texts) {
  const ScreenRect& bounds = placement.bounds;
  const std::pair<std::string_view, int> values[] = {{kLeftKey, bounds.left},
                                                     {kTopKey, bounds.top},
                                                     {kWidthKey, bounds.width()},
                                                     {kHeightKey, bounds.height()},
                                                     {kMaximisedKey, placement.maximised ? 1 : 0}};
  texts.clear();
  texts.reserve(std::size(values));
  std::vector<SettingEntry> entries;
  for (const auto& [key, value] : values) {
    texts.push_back(std::to_string(value));
    entries.push_back(SettingEntry{kConfigSection, key, texts.back()});
  }
  return entries;
}

ScreenRect KeepInWorkArea(const ScreenRect& window, std::span<const ScreenRect> work_areas) {
  if (work_areas.empty()) {
    return window;
  }
  const ScreenRect* target = &work_areas.front();
  long long most = 0;
  for (const ScreenRect& area : work_areas) {
    if (Holds(area, window)) {
      return window;
    }
    if (const long long overlap = Overlap(area, window); overlap > most) {
      most = overlap;
      target = &area;
    }
  }
  const int width = std::min(window.width(), target->width());
  const int height = std::min(window.height(), target->height());
  const int left = std::clamp(window.left, target->left, target->right - width);
  const int top = std::clamp(window.top, target->top, target->bottom - height);
  return ScreenRect{left, top, left + width, top + height};
}

ScreenRect OpeningBounds(const ScreenRect& bounds, int dpi,
                         std::span<const ScreenRect> work_areas) {
  const WindowSize least = MinimumWindowSize(dpi);
  const ScreenRect grown{bounds.left, bounds.top,
                         bounds.left + std::max(bounds.width(), least.width),
                         bounds.top + std::max(bounds.height(), least.height)};
  return KeepInWorkArea(grown, work_areas);
}

}  // namespace tarnwick
