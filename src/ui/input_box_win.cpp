#include "ui/input_box_win.h"

#include "ui/ui_resources.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

struct InputBoxState {
  std::wstring title;
  std::wstring prompt;
  std::wstring text;
};

std::wstring ControlText(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<InputBoxState*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetWindowTextW(dialog, state->title.c_str());
      SetDlgItemTextW(dialog, IDC_INPUT_PROMPT, state->prompt.c_str());
      SetDlgItemTextW(dialog, IDC_INPUT_TEXT, state->text.c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->text = ControlText(GetDlgItem(dialog, IDC_INPUT_TEXT));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> AskText(HWND owner, std::string_view title, std::string_view prompt,
                                   std::string_view initial_text) {
  InputBoxState state{Widen(title), Widen(prompt), Widen(initial_text)};
  const INT_PTR answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INPUT_BOX),
                                         owner, InputBoxProc, reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK) {
    return std::nullopt;
  }
  return Narrow(state.text);
}

}  // namespace tarnwick
