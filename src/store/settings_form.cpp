/*
 * Converts between the stored connection options and the settings window's plain values, and
 * writes those values back as one batch of settings entries. Checkbox options are text read as
 * numbers, list options become item indexes, and the probe mode is already an integer.
 */
#include "store/settings_form.h"

#include <string>

#include "base/text_to_int.h"

namespace tarnwick {
namespace {

bool Ticked(const std::string& option) {
  // Any text reading as a nonzero number counts as ticked, for example "1" but not "0".
  return TextToInt(option) != 0;
}

int Selection(std::int32_t value, int items) {
  // For example, a value of 3 with 3 items, or a value of -2, gives -1, meaning no selection.
  return value >= 0 && value < items ? value : -1;
}

const char* Flag(bool ticked) {
  return ticked ? "1" : "0";
}

}  // namespace

SettingsForm FormFromSettings(const ConnectionSettings& settings) {
  const ConnectionOptions& options = settings.options;
  SettingsForm form;
  form.window_mode = Ticked(options.window_mode);
  form.connection_bar = Ticked(options.connection_bar);
  form.clipboard = Ticked(options.clipboard);
  form.reconnect = Ticked(options.reconnect);
  form.compression = Ticked(options.compression);
  form.wallpaper = Ticked(options.wallpaper);
  form.force_login = Selection(TextToInt(options.force_login), kForceLoginItems);
  form.audio = Selection(TextToInt(options.audio), kAudioItems);
  form.key_combinations = Selection(TextToInt(options.key_combinations), kKeyCombinationItems);
  form.probe_mode = Selection(settings.probe_mode, kProbeModeItems);
  return form;
}

void SaveSettingsForm(const SettingsFile& settings, const SettingsForm& form) {
  // The number texts are kept in locals because SettingEntry holds only views, which must stay
  // valid until WriteSettings returns; a list with no selection is written as "-1".
  const std::string force_login = std::to_string(form.force_login);
  const std::string audio = std::to_string(form.audio);
  const std::string key_combinations = std::to_string(form.key_combinations);
  const std::string probe_mode = std::to_string(form.probe_mode);
  const SettingEntry entries[] = {
      {"RDP", "窗口模式", Flag(form.window_mode)},
      {"RDP", "全屏栏", Flag(form.connection_bar)},
      {"RDP", "剪贴板", Flag(form.clipboard)},
      {"RDP", "重连", Flag(form.reconnect)},
      {"RDP", "压缩", Flag(form.compression)},
      {"RDP", "桌面背景", Flag(form.wallpaper)},
      {"RDP", "强制模式", force_login},
      {"RDP", "音频播放", audio},
      {"RDP", "组合键", key_combinations},
      {"配置", "测速模式", probe_mode},
  };
  settings.WriteSettings(entries);
}

}  // namespace tarnwick
