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
  // The dialog procedure of the dialog, WM_INITDIALOG included.
  virtual INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

  HWND dialog_ = nullptr;
};

}  // namespace tarnwick
