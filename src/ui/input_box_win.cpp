/*
 * Runs a modal dialog with a prompt and one edit line. OnInit fills in the title, the prompt and
 * the initial text. OnOK copies the edit's text into text_ before ending with IDOK, and Ask
 * returns text_ only for that result.
 */
#include "ui/input_box_win.h"

#include "ui/dialog_controls_win.h"
#include "ui/modal_dialog_win.h"
#include "ui/ui_resources.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

class InputBox : private ModalDialog {
 public:
  InputBox(std::string_view title, std::string_view prompt, std::string_view text)
      : title_(title), prompt_(prompt), text_(text) {}

  // The text typed, or nullopt when the box was cancelled.
  std::optional<std::string> Ask(HWND owner) {
    // Any result other than IDOK counts as cancelled.
    if (RunModal(owner, IDD_INPUT_BOX) != IDOK) {
      return std::nullopt;
    }
    return text_;
  }

 private:
  bool OnInit() override {
    SetWindowTextW(dialog(), Widen(title_).c_str());
    SetControlText(dialog(), IDC_INPUT_PROMPT, prompt_);
    SetControlText(dialog(), IDC_INPUT_TEXT, text_);
    return true;
  }
  void OnOK() override {
    // The text is read before EndDialog, while the edit control still exists.
    text_ = ControlText(dialog(), IDC_INPUT_TEXT);
    EndDialog(dialog(), IDOK);
  }

  std::string title_;
  std::string prompt_;
  std::string text_;
};

}  // namespace

std::optional<std::string> AskText(HWND owner, std::string_view title, std::string_view prompt,
                                   std::string_view initial_text) {
  return InputBox(title, prompt, initial_text).Ask(owner);
}

}  // namespace tarnwick
