/*
 * Runs the account editor as a modal dialog that either adds accounts one after another or changes
 * the account at index_. OnInit fills the boxes from the stored record and keeps a SeenRecord
 * snapshot of it in seen_. OnOK reads the boxes and passes them, with date_ and that snapshot, to
 * SubmitAccountForm. After a save it refills the list through the services, then closes when
 * changing or stays open for the next account when adding. The dialog's own balloon exists from
 * OnInit until WM_DESTROY.
 */
#include "accounts/account_editor_win.h"

#include <commctrl.h>

#include "accounts/account_resources.h"
#include "base/secure_wipe.h"
#include "ui/date_picker_win.h"
#include "ui/dialog_controls_win.h"

namespace tarnwick {

// Changing starts the picker from the record's stored date text; adding starts it from the clock.
AccountEditor::AccountEditor(const AccountEditorServices& services,
                             std::optional<std::size_t> index)
    : services_(services),
      index_(index),
      date_(index ? PickedExpiry::ForStoredText(
                        StoredAccountDate(services.documents.accounts(), *index))
                  : PickedExpiry::ForNewRecord(services.clock)) {}

AccountEditor::~AccountEditor() = default;

void AccountEditor::ShowModal(HWND owner) {
  RunModal(owner, IDD_ACCOUNT_EDITOR);
}

bool AccountEditor::OnInit() {
  OpenAccountEditor();
  return false;  // the focus is set: the first box
}

bool AccountEditor::OnCommand(int id, int code) {
  if (id == IDC_ACCOUNT_SHOW_PASSWORD && code == BN_CLICKED) {
    ToggleAccountPassword();
  }
  // Every command from the show-password box is reported as handled, whatever its code; other ids
  // are reported as not handled.
  return id == IDC_ACCOUNT_SHOW_PASSWORD;
}

bool AccountEditor::OnNotify(NMHDR& header) {
  if (header.idFrom == IDC_ACCOUNT_DATE && header.code == DTN_DATETIMECHANGE) {
    // Only a date that ChangedDate yields is picked; otherwise date_ keeps its last value.
    if (const auto date = ChangedDate(reinterpret_cast<const NMDATETIMECHANGE&>(header))) {
      date_.Pick(*date);
    }
  }
  return false;
}

INT_PTR AccountEditor::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_DESTROY) {
    // The balloon is tied to the dialog window, so it goes with it; SaveAccount checks balloon_
    // before each use.
    balloon_.reset();
  }
  return FALSE;
}

void AccountEditor::OpenAccountEditor() {
  balloon_ = std::make_unique<Balloon>(dialog());
  HWND picker = GetDlgItem(dialog(), IDC_ACCOUNT_DATE);
  ShowDatesAsDays(picker);
  SendDlgItemMessageW(dialog(), IDC_ACCOUNT_PASSWORD, EM_SETPASSWORDCHAR, L'*', 0);
  // The title and the OK button get the same text: the change text when index_ is set, the add
  // text otherwise.
  const wchar_t* mode = index_ ? L"修改" : L"添加";
  SetWindowTextW(dialog(), mode);
  SetDlgItemTextW(dialog(), IDOK, mode);
  // Without a date, the picker keeps whatever it showed at creation.
  if (const std::optional<double> date = date_.date()) {
    SetPickerDate(picker, *date);
  }
  if (index_) {
    // The snapshot is taken before the boxes are filled, so a later save replaces the record as it
    // was shown.
    seen_ = SeeRecord(services_.documents.accounts(), *index_);
    AccountForm form = ReadAccountForm(services_.documents.accounts(), *index_, services_.data_key);
    // The clear password is wiped when this block ends, after it has been put into its box.
    const WipeOnExit wipe(form.password);
    SetControlText(dialog(), IDC_ACCOUNT_NAME, form.account);
    SetControlText(dialog(), IDC_ACCOUNT_PASSWORD, form.password);
    SetControlText(dialog(), IDC_ACCOUNT_FEE, form.fee);
    SetControlText(dialog(), IDC_ACCOUNT_REMARK, form.remark);
    SetControlText(dialog(), IDC_ACCOUNT_NOTES, form.notes);
  }
  FocusControl(dialog(), IDC_ACCOUNT_NAME);
}

void AccountEditor::ToggleAccountPassword() {
  ShowPasswordInClear(dialog(), IDC_ACCOUNT_PASSWORD,
                      IsDlgButtonChecked(dialog(), IDC_ACCOUNT_SHOW_PASSWORD) == BST_CHECKED);
}

// A save after another program changed the account file fills the list again also when
// the change could not be made there, so that the list shows what the file holds.
void AccountEditor::SaveAccount() {
  HWND button = GetDlgItem(dialog(), IDOK);
  // The button is off during the save, so Enter cannot start a second save; every path turns it
  // back on before closing or showing a message.
  EnableWindow(button, FALSE);
  // With nullopt, SubmitAccountForm appends a new record instead of replacing one.
  const std::optional<SeenRecord> changed = index_ ? std::optional(seen_) : std::nullopt;
  AccountForm form = ReadForm();
  const WipeOnExit wipe(form.password);
  const SaveOutcome outcome = SubmitAccountForm(services_.documents, form, date_, changed,
                                                services_.data_key, services_.data_key_stored);
  if (Saved(outcome) || ReadAgain(outcome)) {
    services_.refill(outcome);
  }
  EnableWindow(button, TRUE);
  const std::string_view merged = outcome == SaveOutcome::kMerged ? kMergedMessage : "";
  // A saved change closes the editor, so the merge message goes to the main window's balloon,
  // which outlives it.
  if (Saved(outcome) && index_) {
    EndDialog(dialog(), IDOK);
    if (!merged.empty()) {
      services_.show_main_balloon(merged);
    }
    return;
  }
  // A saved addition keeps the editor open with the boxes as typed, and puts the caret in the name
  // box for the next account.
  if (Saved(outcome)) {
    FocusControl(dialog(), IDC_ACCOUNT_NAME);
    if (!merged.empty() && balloon_) {
      balloon_->Show(merged);
    }
    return;
  }
  if (balloon_) {
    const std::string_view failure = SaveFailureMessage(outcome);
    // A failure with no message of its own shows the general save-failed text.
    balloon_->Show(failure.empty() ? kSaveFailedMessage : failure);
  }
}

// The boxes must be read in the order of AccountForm's members (account, password, fee, remark,
// notes), because this is aggregate initialisation.
AccountForm AccountEditor::ReadForm() const {
  return AccountForm{
      ControlText(dialog(), IDC_ACCOUNT_NAME), ControlText(dialog(), IDC_ACCOUNT_PASSWORD),
      ControlText(dialog(), IDC_ACCOUNT_FEE), ControlText(dialog(), IDC_ACCOUNT_REMARK),
      ControlText(dialog(), IDC_ACCOUNT_NOTES)};
}

}  // namespace tarnwick
