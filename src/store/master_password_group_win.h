// The group "主密码" of the settings window: its state and the buttons "设置...",
// "更改..." and "关闭主密码", each enabled when it can act.
#pragma once

#include <windows.h>

#include <string_view>

#include "store/key_wrap.h"
#include "store/settings_file.h"

namespace tarnwick {

// What the group works with: the run's data key (sealed by "设置..."), the pass phrase of
// the key's plain form (written by "关闭主密码") and the cryptography.
struct MasterPasswordAccess {
  std::string_view data_key;
  std::string_view pass_phrase;
  const KeyWrap* wrap = nullptr;
};

class MasterPasswordGroup {
 public:
  MasterPasswordGroup(const SettingsFile& settings, MasterPasswordAccess access);

  // Shows the state read from the settings file.
  void Show(HWND dialog) const;
  // A click of one of the group's buttons: true when it was one.
  bool OnCommand(HWND dialog, int id) const;

 private:
  void Set(HWND dialog) const;
  void Change(HWND dialog) const;
  void TurnOff(HWND dialog) const;

  const SettingsFile& settings_;
  MasterPasswordAccess access_;
};

}  // namespace tarnwick
