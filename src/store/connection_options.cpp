/*
 * Reads the connection options and the probe mode from the settings file. It walks a table of keys
 * paired with pointers to members, and each missing key keeps the default that ConnectionOptions
 * already holds.
 */
#include "store/connection_options.h"

#include <string_view>

#include "base/text_to_int.h"
#include "store/settings_file.h"

namespace tarnwick {
namespace {

struct OptionKey {
  std::string_view key;
  std::string ConnectionOptions::*member;
};

// In the order in which the keys are read.
constexpr OptionKey kOptionKeys[] = {
    {"窗口模式", &ConnectionOptions::window_mode},
    {"剪贴板", &ConnectionOptions::clipboard},
    {"重连", &ConnectionOptions::reconnect},
    {"强制模式", &ConnectionOptions::force_login},
    {"压缩", &ConnectionOptions::compression},
    {"全屏栏", &ConnectionOptions::connection_bar},
    {"桌面背景", &ConnectionOptions::wallpaper},
    {"音频播放", &ConnectionOptions::audio},
    {"组合键", &ConnectionOptions::key_combinations},
};

}  // namespace

ConnectionSettings LoadConnectionOptions(const SettingsFile& settings) {
  ConnectionSettings loaded;
  for (const OptionKey& option : kOptionKeys) {
    // The member's current value is passed as the fallback, so the struct's default becomes the
    // default of the read.
    std::string& value = loaded.options.*option.member;
    value = settings.ReadSetting("RDP", option.key, value);
  }
  // The probe mode is read as text and converted; with the key missing, the text "0" gives mode 0.
  loaded.probe_mode = TextToInt(settings.ReadSetting("配置", "测速模式", "0"));
  return loaded;
}

}  // namespace tarnwick
