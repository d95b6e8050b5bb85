// The window that asks for the master password: one password box, "确定" and "取消".
// Each "确定" hands the password to a check, which decides whether the window ends or
// asks again with a note (a wrong password says so).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/modal_dialog_win.h"

namespace tarnwick {

class MasterPasswordPrompt : private ModalDialog {
 public:
  struct Reply {
    enum class Action { kAccept, kAskAgain, kGiveUp };
    Action action = Action::kAskAgain;
    std::string note;  // shown under the box when asked again
  };
  // password is UTF-8 and wiped once the check returns.
  using Check = std::function<Reply(std::string_view password)>;

  MasterPasswordPrompt(std::wstring title, Check check);

  // Shows the window over owner (none at start-up): true when the check accepted a
  // password, false when the user cancelled (Esc, "取消", the close box) or the check
  // gave up.
  bool ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override;

  std::wstring title_;
  Check check_;
};

}  // namespace tarnwick
