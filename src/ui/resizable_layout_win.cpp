/*
 * Records each child control's rectangle in dialog client coordinates when it is constructed,
 * along with the client and frame sizes. Each Apply moves every control by how much the client
 * area has grown, through Anchored. For example, a client grown from 400×300 to 500×360 passes 100
 * and 60 for every control. LimitSize sets the minimum tracking size to the first frame size.
 */
#include "ui/resizable_layout_win.h"

namespace tarnwick {
namespace {

SIZE SizeOf(const RECT& rect) {
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

ResizableLayout::ResizableLayout(HWND dialog, const std::function<Anchor(int id)>& anchor_of)
    : dialog_(dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  first_client_ = SizeOf(client);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  first_frame_ = SizeOf(frame);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // A null source means screen coordinates, so the two corners end up in the client coordinates
    // that SetWindowPos expects for a child.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    controls_.push_back(
        {child, {rect.left, rect.top, rect.right, rect.bottom}, anchor_of(GetDlgCtrlID(child))});
  }
}

void ResizableLayout::Apply() const {
  RECT client{};
  GetClientRect(dialog_, &client);
  const SIZE size = SizeOf(client);
  for (const Placed& placed : controls_) {
    const ControlRect rect = Anchored(placed.first, placed.anchor, size.cx - first_client_.cx,
                                      size.cy - first_client_.cy);
    SetWindowPos(placed.control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Erasing the whole client area repaints the strips that the moved controls left uncovered.
  InvalidateRect(dialog_, nullptr, TRUE);
}

void ResizableLayout::LimitSize(MINMAXINFO& info) const {
  info.ptMinTrackSize = {first_frame_.cx, first_frame_.cy};
}

}  // namespace tarnwick
