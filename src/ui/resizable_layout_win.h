// The controls of a dialog laid out anew as the user resizes it: each follows the sides
// of the dialog its anchor names, from where the dialog's template put it, and the
// dialog never gets smaller than the size it opened with at its DPI.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/anchored_layout.h"

namespace tarnwick {

class ResizableLayout {
 public:
  // Takes the places of the dialog's controls as they are now, at its first size.
  ResizableLayout(HWND dialog, const std::function<Anchor(int id)>& anchor_of);

  // WM_SIZE: moves the controls for the dialog's new client size.
  void Apply() const;
  // WM_GETMINMAXINFO: the first size is the smallest.
  void LimitSize(MINMAXINFO& info) const;

 private:
  struct Placed {
    HWND control;
    ControlRect first;
    Anchor anchor;
  };

  HWND dialog_;
  std::vector<Placed> controls_;
  SIZE first_client_{};
  SIZE first_frame_{};
};

}  // namespace tarnwick
