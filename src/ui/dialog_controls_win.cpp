/*
 * Moves text between dialog controls and UTF-8 strings by way of wide strings, wiping each wide
 * copy afterwards, and sets a password box's display and the dialog's focus by control id.
 */
#include "ui/dialog_controls_win.h"

#include "base/secure_wipe.h"
#include "ui/wide_text_win.h"

namespace tarnwick {

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // The extra character is room for the null that GetWindowTextW writes; the string is then cut to
  // the count it returns, which is 0 on failure.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  std::string utf8 = Narrow(text);
  SecureWipe(text);  // it may be a password
  return utf8;
}

void SetControlText(HWND dialog, int id, std::string_view utf8) {
  std::wstring text = Widen(utf8);
  SetDlgItemTextW(dialog, id, text.c_str());
  SecureWipe(text);  // it may be a password
}

void ShowPasswordInClear(HWND dialog, int id, bool clear) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageW(box, EM_SETPASSWORDCHAR, clear ? 0 : L'*', 0);
  InvalidateRect(box, nullptr, TRUE);
}

void FocusControl(HWND dialog, int id) {
  // An lParam of TRUE makes wParam the control's handle rather than a direction.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

}  // namespace tarnwick
