// The state of the settings window "功能设置" as plain values, read from the connection
// options when it opens and written to the settings file when it closes.
#pragma once

#include "store/connection_options.h"
#include "store/settings_file.h"

namespace tarnwick {

struct SettingsForm {
  bool window_mode = false;  // 单选框_窗口模式; 单选框_全屏模式 is the opposite
  bool connection_bar = true;
  bool clipboard = true;
  bool reconnect = true;
  bool compression = true;
  bool wallpaper = true;
  // Selected item of each drop-down list, -1 for none.
  int force_login = 2;
  int audio = 2;
  int key_combinations = 2;
  int probe_mode = 0;
  friend bool operator==(const SettingsForm&, const SettingsForm&) = default;
};

inline constexpr int kForceLoginItems = 3;  // "admin", "console", "不使用"
inline constexpr int kAudioItems = 3;
inline constexpr int kKeyCombinationItems = 3;
inline constexpr int kProbeModeItems = 2;  // "TCP", "Ping"

// A value outside a list's items leaves that list without a selection (-1).
SettingsForm FormFromSettings(const ConnectionSettings& settings);

// Writes every key of the form, in the order the window saves them, with one write of
// the file. False, with the file unchanged, when it could not be written.
bool SaveSettingsForm(const SettingsFile& settings, const SettingsForm& form);

}  // namespace tarnwick
