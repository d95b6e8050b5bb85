// Drives a modal dialog from inside its own modal loop, on the test's thread: once a
// dialog of this thread with the given title is shown, each step runs on a timer tick of
// its own, so that the input a step posts goes through the dialog's message loop (and its
// keyboard handling) before the next step looks at the result.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::test {

class DialogScript {
 public:
  using Step = std::function<void(HWND dialog)>;

  // Arms the script; the dialog is opened afterwards by the caller, on this thread.
  DialogScript(std::wstring title, std::vector<Step> steps);
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  ~DialogScript();

  // Every step has run.
  bool finished() const { return next_step_ == steps_.size() && started_; }
  // The dialog was still open after the last step and was closed with Esc's command.
  bool closed_by_script() const { return closed_by_script_; }

 private:
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
  void Tick();

  std::wstring title_;
  std::vector<Step> steps_;
  std::size_t next_step_ = 0;
  bool started_ = false;
  bool closed_by_script_ = false;
  HWND dialog_ = nullptr;
  int idle_ticks_ = 0;
  UINT_PTR timer_ = 0;
};

// Helpers for steps.
void TypeText(HWND dialog, int id, const std::wstring& text);
// Posts a key press to the control with the focus, as the keyboard would.
void PostKey(HWND dialog, UINT key);
// The control id of the focus, 0 when it lies outside the dialog.
int FocusedControl(HWND dialog);
// The text of the balloon shown over owner, which is then hidden, so that the next look
// sees only a balloon shown since; empty when none is showing.
std::string BalloonText(HWND owner);
// Where the balloon shown over owner lies on the screen, its stem included; it stays
// shown. nullopt when none is showing.
std::optional<RECT> BalloonBounds(HWND owner);

}  // namespace tarnwick::test
