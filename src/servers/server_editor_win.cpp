/*
 * Runs the modal dialog that adds a server (no index) or edits the server at index. On init it
 * shows the stored form, or port 3389 and Administrator for a new server, and it keeps the record
 * seen so the save can find that server again. The expiry date is held in expiry_ apart from the
 * text boxes and follows the date picker. A submit reads the boxes and hands them, with the expiry
 * and the save context, to SubmitServerForm. It then refills the main list and shows the message,
 * and only a saved edit closes the dialog.
 */
#include "servers/server_editor_win.h"

#include <commctrl.h>

#include "base/secure_wipe.h"
#include "servers/server_resources.h"
#include "ui/date_picker_win.h"
#include "ui/dialog_controls_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Maps the box that the save asks to correct to its control; any other value falls back to the
// address box.
int BoxControl(ServerBox box) {
  switch (box) {
    case ServerBox::kAddress:
      return IDC_SERVER_ADDRESS;
    case ServerBox::kPort:
      return IDC_SERVER_PORT;
    case ServerBox::kUser:
      return IDC_SERVER_USER;
    case ServerBox::kPassword:
      return IDC_SERVER_PASSWORD;
  }
  return IDC_SERVER_ADDRESS;
}

}  // namespace

// An edit starts from the expiry text stored for that server, and a new server starts from the
// clock.
ServerEditor::ServerEditor(const ServerEditorServices& services, std::optional<std::size_t> index)
    : services_(services),
      index_(index),
      expiry_(index ? PickedExpiry::ForStoredText(
                          StoredServerExpiry(services.documents.servers(), *index))
                    : PickedExpiry::ForNewRecord(services.clock)) {}

ServerEditor::~ServerEditor() = default;

void ServerEditor::ShowModal(HWND owner) {
  RunModal(owner, IDD_SERVER_EDITOR);
}

bool ServerEditor::OnInit() {
  InitServerEditor();
  return false;  // the focus is set: the first box
}

bool ServerEditor::OnCommand(int id, int code) {
  if (id == IDC_SERVER_SHOW_PASSWORD && code == BN_CLICKED) {
    TogglePasswordDisplay();
  }
  // Returns true only for the show-password button, whatever the notification code.
  return id == IDC_SERVER_SHOW_PASSWORD;
}

bool ServerEditor::OnNotify(NMHDR& header) {
  if (header.idFrom == IDC_SERVER_EXPIRY && header.code == DTN_DATETIMECHANGE) {
    OnExpiryPicked(reinterpret_cast<const NMDATETIMECHANGE&>(header));
  }
  return false;
}

INT_PTR ServerEditor::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_DESTROY) {
    // Drops the balloon when the window is destroyed, before the editor object itself goes.
    balloon_.reset();
  }
  return FALSE;
}

void ServerEditor::InitServerEditor() {
  balloon_ = std::make_unique<Balloon>(dialog());
  HWND picker = GetDlgItem(dialog(), IDC_SERVER_EXPIRY);
  ShowDatesAsDays(picker);
  // The password is masked with '*' from the start; TogglePasswordDisplay switches the mask.
  SendDlgItemMessageW(dialog(), IDC_SERVER_PASSWORD, EM_SETPASSWORDCHAR, L'*', 0);
  const wchar_t* mode = index_ ? L"修改" : L"添加";
  SetWindowTextW(dialog(), mode);
  SetDlgItemTextW(dialog(), IDOK, mode);
  // With no date, the picker keeps the date it shows.
  if (const std::optional<double> date = expiry_.date()) {
    SetPickerDate(picker, *date);
  }
  if (index_) {
    // seen_ is taken before the form is read, so a later save can tell whether another program
    // changed this server.
    seen_ = SeeRecord(services_.documents.servers(), *index_);
    ServerForm form = ReadServerForm(services_.documents.servers(), *index_, services_.data_key);
    // The deciphered password is wiped once it is in the box and the block ends.
    const WipeOnExit wipe(form.password);
    ShowForm(form);
  } else {
    ServerForm defaults;
    defaults.port = "3389";
    defaults.user = "Administrator";
    ShowForm(defaults);
  }
  FocusControl(dialog(), IDC_SERVER_ADDRESS);
}

void ServerEditor::OnExpiryPicked(const NMDATETIMECHANGE& change) {
  // A change that gives no date leaves expiry_ as it was.
  if (const std::optional<double> date = ChangedDate(change)) {
    expiry_.Pick(*date);
  }
}

void ServerEditor::TogglePasswordDisplay() {
  const bool clear = IsDlgButtonChecked(dialog(), IDC_SERVER_SHOW_PASSWORD) == BST_CHECKED;
  ShowPasswordInClear(dialog(), IDC_SERVER_PASSWORD, clear);
  ShowEditorBalloon(clear ? "密码明文显示" : "密码安全显示");
}

// A save after another program changed the group fills the list again also when the
// change could not be made there, so that the list shows what the file holds.
void ServerEditor::SubmitServerEditor() {
  HWND button = GetDlgItem(dialog(), IDOK);
  // OK stays disabled during the save, so a second press cannot start another save; it is enabled
  // again before any message.
  EnableWindow(button, FALSE);
  ServerForm form = ReadForm();
  const WipeOnExit wipe(form.password);
  const ServerSubmitResult result =
      SubmitServerForm(services_.documents, form, expiry_,
                       ServerSaveContext{index_, seen_, services_.data_key, &services_.locator,
                                         services_.data_key_stored});
  const bool saved = Saved(result.change.outcome);
  // Refills after a save, and also when the outcome asks for the file to be read again.
  if (saved || ReadAgain(result.change.outcome)) {
    services_.refill(result.change);
  }
  EnableWindow(button, TRUE);
  // Only a saved edit closes the dialog. Its message then goes to the main window's balloon, since
  // this dialog is ending.
  if (saved && index_) {
    EndDialog(dialog(), IDOK);
    services_.show_main_balloon(result.message);
    return;
  }
  ShowEditorBalloon(result.message);
  // After a refusal, focus goes to the box to correct. After a saved add, it goes to the address
  // box, and the boxes keep their text for the next server.
  if (result.box_to_correct) {
    FocusControl(dialog(), BoxControl(*result.box_to_correct));
  } else if (saved) {
    FocusControl(dialog(), IDC_SERVER_ADDRESS);
  }
}

void ServerEditor::ShowEditorBalloon(std::string_view text) {
  // Calls before init or after destroy show nothing.
  if (balloon_) {
    balloon_->Show(text);
  }
}

ServerForm ServerEditor::ReadForm() const {
  return ServerForm{
      ControlText(dialog(), IDC_SERVER_ADDRESS), ControlText(dialog(), IDC_SERVER_PORT),
      ControlText(dialog(), IDC_SERVER_USER),    ControlText(dialog(), IDC_SERVER_PASSWORD),
      ControlText(dialog(), IDC_SERVER_REMARK),  ControlText(dialog(), IDC_SERVER_LOCATION),
      ControlText(dialog(), IDC_SERVER_FEE)};
}

void ServerEditor::ShowForm(const ServerForm& form) {
  SetControlText(dialog(), IDC_SERVER_ADDRESS, form.address);
  SetControlText(dialog(), IDC_SERVER_PORT, form.port);
  SetControlText(dialog(), IDC_SERVER_USER, form.user);
  SetControlText(dialog(), IDC_SERVER_PASSWORD, form.password);
  SetControlText(dialog(), IDC_SERVER_REMARK, form.remark);
  SetControlText(dialog(), IDC_SERVER_LOCATION, form.location);
  SetControlText(dialog(), IDC_SERVER_FEE, form.fee);
}

}  // namespace tarnwick
