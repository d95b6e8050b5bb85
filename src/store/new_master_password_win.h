// The windows "设置主密码" (the new password twice, under the warning that a forgotten
// one cannot be recovered and the stored passwords are then lost) and "更改主密码" (the old one,
// then the new one twice). "确定" checks the two new boxes agree and are not empty, then hands the
// passwords to the caller's save, which either ends the window or gives a note to show.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/modal_dialog_win.h"

namespace tarnwick {

class NewMasterPasswordWindow : private ModalDialog {
 public:
  // old_password is empty in "设置主密码". Passwords are UTF-8 and wiped once the save
  // returns. nullopt ends the window; a note is shown and the window stays open.
  using Save = std::function<std::optional<std::string>(std::string_view old_password,
                                                        std::string_view new_password)>;

  enum class Kind { kSet, kChange };
  NewMasterPasswordWindow(Kind kind, Save save);

  // Shows the window over owner: true when the save ended it, false when cancelled.
  bool ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override;
  void Note(std::string_view text, int focus);

  Kind kind_;
  Save save_;
};

}  // namespace tarnwick
