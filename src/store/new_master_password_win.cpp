/*
 * Runs the set or change window. Kind picks the dialog template and the first box to focus. OK
 * reads the boxes and checks the two new ones with NewPasswordProblem before calling save. Both a
 * problem and a note from save keep the window open; only nullopt from save ends it with IDOK.
 */
#include "store/new_master_password_win.h"

#include <utility>

#include "base/secure_wipe.h"
#include "store/master_password.h"
#include "store/master_password_resources.h"
#include "ui/dialog_controls_win.h"

namespace tarnwick {

NewMasterPasswordWindow::NewMasterPasswordWindow(Kind kind, Save save)
    : kind_(kind), save_(std::move(save)) {}

bool NewMasterPasswordWindow::ShowModal(HWND owner) {
  return RunModal(owner, kind_ == Kind::kSet ? IDD_MASTER_PASSWORD_SET
                                             : IDD_MASTER_PASSWORD_CHANGE) == IDOK;
}

bool NewMasterPasswordWindow::OnInit() {
  FocusControl(dialog(), kind_ == Kind::kSet ? IDC_MASTER_PASSWORD_NEW : IDC_MASTER_PASSWORD_OLD);
  return false;
}

void NewMasterPasswordWindow::Note(std::string_view text, int focus) {
  SetControlText(dialog(), IDC_MASTER_PASSWORD_NOTE, text);
  FocusControl(dialog(), focus);
}

void NewMasterPasswordWindow::OnOK() {
  std::string old_password =
      kind_ == Kind::kChange ? ControlText(dialog(), IDC_MASTER_PASSWORD_OLD) : std::string();
  std::string first = ControlText(dialog(), IDC_MASTER_PASSWORD_NEW);
  std::string second = ControlText(dialog(), IDC_MASTER_PASSWORD_REPEAT);
  const WipeOnExit wipe_old(old_password);
  const WipeOnExit wipe_first(first);
  const WipeOnExit wipe_second(second);
  if (const std::string_view problem = NewPasswordProblem(first, second); !problem.empty()) {
    // Only the repeat box is cleared. The focus goes to the new box when it is empty, and to the
    // repeat box otherwise.
    SetControlText(dialog(), IDC_MASTER_PASSWORD_REPEAT, {});
    Note(problem, first.empty() ? IDC_MASTER_PASSWORD_NEW : IDC_MASTER_PASSWORD_REPEAT);
    return;
  }
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const std::optional<std::string> note = save_(old_password, first);
  SetCursor(previous);
  if (!note) {
    EndDialog(dialog(), IDOK);
    return;
  }
  // The boxes keep their text. The focus returns to the old box when changing and to the new box
  // when setting.
  Note(*note, kind_ == Kind::kChange ? IDC_MASTER_PASSWORD_OLD : IDC_MASTER_PASSWORD_NEW);
}

}  // namespace tarnwick
