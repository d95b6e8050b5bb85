#include "ui/dialog_script.h"

#include <commctrl.h>

#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

constexpr UINT kTickMilliseconds = 30;
// Ticks to wait for the dialog before any other modal window is closed.
constexpr int kPatienceTicks = 300;

thread_local DialogScript* current_script = nullptr;

struct Search {
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<Search*>(lparam);
  wchar_t window_class[16] = {};
  GetClassNameW(window, window_class, 16);
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  if (IsWindowVisible(window) && std::wstring_view(window_class) == L"#32770" &&
      *search->title == text) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct TooltipSearch {
  HWND owner;
  std::wstring text;
  RECT bounds;
  bool hide = true;
};

BOOL CALLBACK MatchBalloon(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<TooltipSearch*>(lparam);
  wchar_t window_class[32] = {};
  GetClassNameW(window, window_class, 32);
  if (std::wstring_view(window_class) != TOOLTIPS_CLASSW || !IsWindowVisible(window) ||
      GetWindow(window, GW_OWNER) != search->owner) {
    return TRUE;
  }
  wchar_t buffer[256] = {};
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = search->owner;
  info.uId = 1;
  info.lpszText = buffer;
  SendMessageW(window, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&info));
  search->text = buffer;
  GetWindowRect(window, &search->bounds);
  if (search->hide) {
    SendMessageW(window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  }
  return FALSE;
}

}  // namespace

DialogScript::DialogScript(std::wstring title, std::vector<Step> steps)
    : title_(std::move(title)), steps_(std::move(steps)) {
  current_script = this;
  timer_ = SetTimer(nullptr, 0, kTickMilliseconds, OnTick);
}

DialogScript::~DialogScript() {
  KillTimer(nullptr, timer_);
  current_script = nullptr;
}

void CALLBACK DialogScript::OnTick(HWND, UINT, UINT_PTR, DWORD) {
  if (current_script != nullptr) {
    current_script->Tick();
  }
}

void DialogScript::Tick() {
  if (!started_) {
    Search search{&title_, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
      // Some other window is modal: close it rather than wait for ever.
      if (++idle_ticks_ > kPatienceTicks && GetActiveWindow() != nullptr) {
        PostMessageW(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
      return;
    }
    dialog_ = search.found;
    started_ = true;
    idle_ticks_ = 0;
  }
  if (!IsWindow(dialog_)) {
    return;
  }
  if (next_step_ < steps_.size()) {
    // A step may open a nested modal loop that ticks again: take the step first.
    const Step step = steps_[next_step_++];
    step(dialog_);
    return;
  }
  if (++idle_ticks_ > 2) {
    closed_by_script_ = true;
    PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
}

void TypeText(HWND dialog, int id, const std::wstring& text) {
  SetDlgItemTextW(dialog, id, text.c_str());
}

namespace {

// Other test programs share the display and may take the activation from the dialog;
// activating it again gives the focus back to the control that had it.
void Activate(HWND dialog) {
  if (GetActiveWindow() != dialog) {
    SetActiveWindow(dialog);
  }
}

}  // namespace

void PostKey(HWND dialog, UINT key) {
  Activate(dialog);
  HWND focus = GetFocus();
  HWND target = focus != nullptr && IsChild(dialog, focus) ? focus : dialog;
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

int FocusedControl(HWND dialog) {
  Activate(dialog);
  HWND focus = GetFocus();
  // The edit box inside a date picker counts as the picker.
  while (focus != nullptr && GetParent(focus) != dialog) {
    focus = GetParent(focus);
  }
  return focus == nullptr ? 0 : GetDlgCtrlID(focus);
}

std::string BalloonText(HWND owner) {
  TooltipSearch search{owner, {}, {}};
  EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), MatchBalloon,
                    reinterpret_cast<LPARAM>(&search));
  return Narrow(search.text);
}

std::optional<RECT> BalloonBounds(HWND owner) {
  TooltipSearch search{owner, {}, {}, false};
  EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), MatchBalloon,
                    reinterpret_cast<LPARAM>(&search));
  if (search.text.empty()) {
    return std::nullopt;
  }
  return search.bounds;
}

}  // namespace tarnwick::test
