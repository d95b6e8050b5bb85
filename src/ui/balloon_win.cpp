/*
 * Keeps one tracking tooltip for an owner window. Show sets the text and the screen position and
 * activates it. A timer on the tooltip window calls Hide after kVisibleMilliseconds, and Hide
 * deactivates the tooltip. A subclass procedure on the tooltip catches that timer.
 */
#include "ui/balloon_win.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// The tooltip control runs timers of its own with small ids; the hide timer keeps clear
// of them.
constexpr UINT_PTR kHideTimer = 0x7461726E;

}  // namespace

Balloon::Balloon(HWND owner) : owner_(owner) {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  // Without a tooltip window, Show returns at once and visible_ stays false, so Hide and the
  // destructor leave it alone.
  if (tooltip_ == nullptr) {
    return;
  }
  TTTOOLINFOW info = ToolInfo();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
  // The subclass data is this object's address, so the Balloon must stay in place while the
  // tooltip exists; the destructor removes the subclass.
  SetWindowSubclass(tooltip_, TooltipProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

Balloon::~Balloon() {
  Hide();
  if (tooltip_ != nullptr) {
    RemoveWindowSubclass(tooltip_, TooltipProc, 0);
    DestroyWindow(tooltip_);
  }
}

TTTOOLINFOW Balloon::ToolInfo() {
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hwnd = owner_;
  info.uId = 1;
  // Points into text_, so ToolInfo is built anew after each change of text_.
  info.lpszText = text_.data();
  return info;
}

void Balloon::Show(std::string_view text, std::optional<POINT> at) {
  if (tooltip_ == nullptr) {
    return;
  }
  // Hides first, so the running timer is killed before a new one is set.
  Hide();
  text_ = Widen(text);
  TTTOOLINFOW info = ToolInfo();
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  if (at) {
    anchor_ = *at;
  } else {
    GetCursorPos(&anchor_);
  }
  SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(anchor_.x, anchor_.y));
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  visible_ = true;
  SetTimer(tooltip_, kHideTimer, kVisibleMilliseconds, nullptr);
}

void Balloon::Hide() {
  if (visible_) {
    KillTimer(tooltip_, kHideTimer);
    TTTOOLINFOW info = ToolInfo();
    SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    visible_ = false;
  }
}

LRESULT CALLBACK Balloon::TooltipProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR self) {
  // Only the hide timer is handled here; the tooltip's own timers go on to DefSubclassProc.
  if (message == WM_TIMER && wparam == kHideTimer) {
    reinterpret_cast<Balloon*>(self)->Hide();
    return 0;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tarnwick
