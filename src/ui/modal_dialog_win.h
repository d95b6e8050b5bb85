// A dialog resource run modally, its messages handed to the object that runs it.
#pragma once

#include <windows.h>

namespace tarnwick {

class ModalDialog {
 public:
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

 protected:
  ModalDialog() = default;
  ~ModalDialog() = default;

  // Runs the dialog resource over owner until it ends; the result given to EndDialog.
  INT_PTR RunModal(HWND owner, int resource_id);
  // The dialog, from its WM_INITDIALOG on.
  HWND dialog() const { return dialog_; }

  // The dialog procedure of the dialog, WM_INITDIALOG included. By default it hands the
  // usual messages to the handlers below, and everything else to OnOtherMessage.
  virtual INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // WM_INITDIALOG: true to let the system put the focus on the first control, false when
  // the handler set it.
  virtual bool OnInit() { return true; }
  // WM_COMMAND other than IDOK and IDCANCEL: true when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
  // Enter or the default button; ends the dialog with IDOK by default.
  virtual void OnOK() { EndDialog(dialog_, IDOK); }
  // Esc or the close box; ends the dialog with IDCANCEL by default.
  virtual void OnCancel() { EndDialog(dialog_, IDCANCEL); }
  // WM_NOTIFY: true when handled, with the result set by SetResult if it has one.
  virtual bool OnNotify(NMHDR& /*header*/) { return false; }
  // Any other message; the value a dialog procedure returns (FALSE: not handled).
  virtual INT_PTR OnOtherMessage(UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/) {
    return FALSE;
  }
  // The result of the message being handled, for the messages that have one.
  void SetResult(LRESULT result) const { SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, result); }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

  HWND dialog_ = nullptr;
};

}  // namespace tarnwick
