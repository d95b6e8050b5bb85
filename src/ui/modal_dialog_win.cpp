/*
 * Runs a dialog resource from the executable's module modally and routes its messages to the
 * virtual handlers of the object that started it. The object's address travels as the
 * WM_INITDIALOG parameter, is stored in the dialog's DWLP_USER slot, and is read back for every
 * later message.
 */
#include "ui/modal_dialog_win.h"

namespace tarnwick {

INT_PTR ModalDialog::RunModal(HWND owner, int resource_id) {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource_id), owner,
                         DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    reinterpret_cast<ModalDialog*>(lparam)->dialog_ = dialog;
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  }
  // Messages that arrive before WM_INITDIALOG find no object in the slot and return FALSE, which
  // leaves them to the default dialog handling.
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  return self == nullptr ? FALSE : self->HandleMessage(message, wparam, lparam);
}

INT_PTR ModalDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInit() ? TRUE : FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          OnOK();
          return TRUE;
        case IDCANCEL:
          OnCancel();
          return TRUE;
        default:
          // A command from any other control passes its id and notification code, the low and high
          // words of wparam.
          return OnCommand(LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
      }
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lparam)) ? TRUE : FALSE;
    default:
      return OnOtherMessage(message, wparam, lparam);
  }
}

}  // namespace tarnwick
