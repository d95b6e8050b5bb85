// A balloon message at the mouse pointer, or at a point on the screen: a tracking tooltip
// that hides itself after a few seconds. A new message replaces the one still showing.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

class Balloon {
 public:
  explicit Balloon(HWND owner);
  Balloon(const Balloon&) = delete;
  Balloon& operator=(const Balloon&) = delete;
  ~Balloon();

  // Points at the mouse pointer, or at the screen point given.
  void Show(std::string_view text, std::optional<POINT> at = std::nullopt);
  void Hide();
  bool visible() const { return visible_; }
  const std::wstring& text() const { return text_; }
  // Where the last message pointed, in screen coordinates.
  POINT anchor() const { return anchor_; }

  static constexpr UINT kVisibleMilliseconds = 4000;

 private:
  static LRESULT CALLBACK TooltipProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR self);
  TTTOOLINFOW ToolInfo();

  HWND owner_;
  HWND tooltip_ = nullptr;
  bool visible_ = false;
  std::wstring text_;
  POINT anchor_{};
};

}  // namespace tarnwick
