/*
 * Drives the master password group of the settings dialog. Show reads the section from the
 * settings file on every call and enables only the buttons that can act. OnCommand routes a click
 * to Set, Change or TurnOff, then calls Show again so the state line and buttons follow whatever
 * the window wrote. Each action builds a MasterPasswordStore over the settings file and
 * access_.wrap, which must be non-null, and runs a modal window whose callback does the saving.
 * Set and Change record the outcome in that callback so that, once the window has closed, a save
 * that kept old versions is reported.
 */
#include "store/master_password_group_win.h"

#include <optional>
#include <string>

#include "store/master_password.h"
#include "store/master_password_prompt_win.h"
#include "store/master_password_section.h"
#include "store/new_master_password_win.h"
#include "store/settings_resources.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

void Enable(HWND dialog, int id, bool enabled) {
  EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
}

// What the window shows and stays open with; nothing when the password was saved.
std::optional<std::string> NoteOf(MasterPasswordOutcome outcome) {
  // Both done outcomes return nullopt so the window closes; the versions-kept warning is held back
  // for TellIfVersionsKept rather than shown as a note, which would keep the window open.
  if (outcome == MasterPasswordOutcome::kDone ||
      outcome == MasterPasswordOutcome::kDoneVersionsKept) {
    return std::nullopt;
  }
  return std::string(MasterPasswordMessage(outcome));
}

// Told once the window has closed: the password was saved, but an old version of the
// settings file with the key could not be removed.
void TellIfVersionsKept(HWND owner, MasterPasswordOutcome outcome) {
  if (outcome == MasterPasswordOutcome::kDoneVersionsKept) {
    MessageBoxW(owner, Widen(MasterPasswordMessage(outcome)).c_str(), L"Tarnwick",
                MB_OK | MB_ICONWARNING);
  }
}

}  // namespace

MasterPasswordGroup::MasterPasswordGroup(const SettingsFile& settings, MasterPasswordAccess access)
    : settings_(settings), access_(access) {}

void MasterPasswordGroup::Show(HWND dialog) const {
  const MasterPasswordSection section = ReadMasterPasswordSection(settings_);
  // A damaged section is neither set nor absent, so all three buttons end up disabled and only the
  // state text tells it.
  const bool set = section.state == MasterPasswordSection::State::kPresent;
  const bool absent = section.state == MasterPasswordSection::State::kAbsent;
  const wchar_t* state = set      ? L"已设置：启动时需输入主密码"
                         : absent ? L"未设置：数据密钥未加密保存"
                                  : L"主密码数据已损坏";
  SetDlgItemTextW(dialog, IDC_MASTER_PASSWORD_STATE, state);
  // A button about to be disabled must not keep the focus: it would take the keyboard along.
  HWND focus = GetFocus();
  // Setting needs the run's data key to seal, so with an empty key the button stays off even when
  // no password exists.
  Enable(dialog, IDC_MASTER_PASSWORD_SET, absent && !access_.data_key.empty());
  Enable(dialog, IDC_MASTER_PASSWORD_CHANGE, set);
  Enable(dialog, IDC_MASTER_PASSWORD_OFF, set);
  // The focus was taken before the Enable calls. If it sat on a button now disabled, it moves to
  // Change when a password is set and to Set otherwise, falling back to IDC_PROBE_MODE when that
  // one is disabled too.
  if (focus != nullptr && !IsWindowEnabled(focus)) {
    HWND next = GetDlgItem(dialog, set ? IDC_MASTER_PASSWORD_CHANGE : IDC_MASTER_PASSWORD_SET);
    if (!IsWindowEnabled(next)) {
      next = GetDlgItem(dialog, IDC_PROBE_MODE);
    }
    // With lParam TRUE, WM_NEXTDLGCTL takes wParam as the control's handle, and the dialog manager
    // also updates the default button.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
  }
}

bool MasterPasswordGroup::OnCommand(HWND dialog, int id) const {
  switch (id) {
    case IDC_MASTER_PASSWORD_SET:
      Set(dialog);
      break;
    case IDC_MASTER_PASSWORD_CHANGE:
      Change(dialog);
      break;
    case IDC_MASTER_PASSWORD_OFF:
      TurnOff(dialog);
      break;
    default:
      return false;
  }
  // Runs after every handled button, whether it was cancelled or saved, because a save changes the
  // file.
  Show(dialog);
  return true;
}

void MasterPasswordGroup::Set(HWND dialog) const {
  const MasterPasswordStore store{settings_, *access_.wrap};
  // Starts as kDone so that a window cancelled before any try reports nothing. Each try overwrites
  // it, and only the last try's outcome is looked at after ShowModal returns true.
  MasterPasswordOutcome outcome = MasterPasswordOutcome::kDone;
  NewMasterPasswordWindow window(NewMasterPasswordWindow::Kind::kSet,
                                 [&](std::string_view, std::string_view password) {
                                   outcome = SetMasterPassword(store, access_.data_key, password);
                                   return NoteOf(outcome);
                                 });
  if (window.ShowModal(dialog)) {
    TellIfVersionsKept(dialog, outcome);
  }
}

void MasterPasswordGroup::Change(HWND dialog) const {
  const MasterPasswordStore store{settings_, *access_.wrap};
  MasterPasswordOutcome outcome = MasterPasswordOutcome::kDone;
  NewMasterPasswordWindow window(NewMasterPasswordWindow::Kind::kChange,
                                 [&](std::string_view old_password, std::string_view new_password) {
                                   outcome =
                                       ChangeMasterPassword(store, old_password, new_password);
                                   return NoteOf(outcome);
                                 });
  if (window.ShowModal(dialog)) {
    TellIfVersionsKept(dialog, outcome);
  }
}

void MasterPasswordGroup::TurnOff(HWND dialog) const {
  const MasterPasswordStore store{settings_, *access_.wrap};
  // Unlike Set and Change, only kDone accepts here. Any other outcome, kDoneVersionsKept included,
  // keeps the default kAskAgain with the outcome's message as its note, and nothing is reported
  // after the window closes.
  MasterPasswordPrompt prompt(L"关闭主密码", [&](std::string_view password) {
    const MasterPasswordOutcome outcome =
        TurnOffMasterPassword(store, password, access_.pass_phrase);
    MasterPasswordPrompt::Reply reply;
    if (outcome == MasterPasswordOutcome::kDone) {
      reply.action = MasterPasswordPrompt::Reply::Action::kAccept;
    } else {
      reply.note = MasterPasswordMessage(outcome);
    }
    return reply;
  });
  prompt.ShowModal(dialog);
}

}  // namespace tarnwick
