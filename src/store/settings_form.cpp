#include "store/settings_form.h"

#include <string>

#include "monitor/text_to_int.h"

namespace tarnwick {
namespace {

bool Ticked(const std::string& option) {
  return TextToInt(option) != 0;
}

int Selection(std::int32_t value, int items) {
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
  settings.WriteSetting("RDP", "窗口模式", Flag(form.window_mode));
  settings.WriteSetting("RDP", "全屏栏", Flag(form.connection_bar));
  settings.WriteSetting("RDP", "剪贴板", Flag(form.clipboard));
  settings.WriteSetting("RDP", "重连", Flag(form.reconnect));
  settings.WriteSetting("RDP", "压缩", Flag(form.compression));
  settings.WriteSetting("RDP", "桌面背景", Flag(form.wallpaper));
  settings.WriteSetting("RDP", "强制模式", std::to_string(form.force_login));
  settings.WriteSetting("RDP", "音频播放", std::to_string(form.audio));
  settings.WriteSetting("RDP", "组合键", std::to_string(form.key_combinations));
  settings.WriteSetting("配置", "测速模式", std::to_string(form.probe_mode));
}

}  // namespace tarnwick
