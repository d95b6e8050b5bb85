// The connection options of section "RDP" of config.ini and the probe mode of section
// "配置", as read at start-up, when the settings window opens and after it has saved.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// The nine option texts exactly as stored: no validation, no conversion. A missing key
// gives the default shown.
struct ConnectionOptions {
  std::string window_mode = "0";       // "窗口模式": "0" full screen, "1" window
  std::string clipboard = "1";         // "剪贴板"
  std::string reconnect = "1";         // "重连"
  std::string force_login = "2";       // "强制模式": "0" admin, "1" console, "2" none
  std::string compression = "1";       // "压缩"
  std::string connection_bar = "1";    // "全屏栏"
  std::string wallpaper = "1";         // "桌面背景": "1" turns the remote wallpaper off
  std::string audio = "2";             // "音频播放": the profile's audio mode
  std::string key_combinations = "2";  // "组合键": the profile's keyboard hook

  friend bool operator==(const ConnectionOptions&, const ConnectionOptions&) = default;
};

// "测速模式": 0 probes by TCP connect, 1 by ICMP echo, any other value not at all.
using ProbeMode = std::int32_t;

struct ConnectionSettings {
  ConnectionOptions options;
  ProbeMode probe_mode = 0;

  friend bool operator==(const ConnectionSettings&, const ConnectionSettings&) = default;
};

class SettingsFile;

ConnectionSettings LoadConnectionOptions(const SettingsFile& settings);

}  // namespace tarnwick
