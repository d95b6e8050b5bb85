/*
 * Runs the modal password window. OnInit sets the title and focuses the box. Each OK reads the
 * box, passes it to the caller's check under a wait cursor, and then ends the dialog or clears the
 * box and shows the reply's note, as the reply's action says.
 */
#include "store/master_password_prompt_win.h"

#include <utility>

#include "base/secure_wipe.h"
#include "store/master_password_resources.h"
#include "ui/dialog_controls_win.h"

namespace tarnwick {

MasterPasswordPrompt::MasterPasswordPrompt(std::wstring title, Check check)
    : title_(std::move(title)), check_(std::move(check)) {}

bool MasterPasswordPrompt::ShowModal(HWND owner) {
  // A give-up ends with IDABORT, so it returns false just as a cancel does; callers that must tell
  // the two apart keep their own state.
  return RunModal(owner, IDD_MASTER_PASSWORD) == IDOK;
}

bool MasterPasswordPrompt::OnInit() {
  SetWindowTextW(dialog(), title_.c_str());
  // At start-up the window has no owner: it has a taskbar button and comes to the front
  // on its own.
  if (GetWindow(dialog(), GW_OWNER) == nullptr) {
    SetWindowLongPtrW(dialog(), GWL_EXSTYLE,
                      GetWindowLongPtrW(dialog(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
    SetForegroundWindow(dialog());
  }
  FocusControl(dialog(), IDC_MASTER_PASSWORD_TEXT);
  return false;
}

void MasterPasswordPrompt::OnOK() {
  std::string password = ControlText(dialog(), IDC_MASTER_PASSWORD_TEXT);
  // Wipes the UTF-8 copy on every return path, after the check has used it.
  const WipeOnExit wipe(password);
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const Reply reply = check_(password);
  SetCursor(previous);
  switch (reply.action) {
    case Reply::Action::kAccept:
      EndDialog(dialog(), IDOK);
      return;
    case Reply::Action::kGiveUp:
      EndDialog(dialog(), IDABORT);
      return;
    case Reply::Action::kAskAgain:
      // The box is cleared so that the next try starts empty.
      SetControlText(dialog(), IDC_MASTER_PASSWORD_TEXT, {});
      SetControlText(dialog(), IDC_MASTER_PASSWORD_NOTE, reply.note);
      FocusControl(dialog(), IDC_MASTER_PASSWORD_TEXT);
      return;
  }
}

}  // namespace tarnwick
