// A long text put into a multi-line edit box in parts, one part on each tick of a timer
// of the owner, so that the window answers between the parts: a box lays out every line
// it is given before it returns. The ticks come after input and painting, so the window
// paints what it shows first and keys and clicks are not kept waiting. The box is
// read-only while it fills, and what the user could undo is forgotten when it is full.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace tarnwick {

class PacedEditFill {
 public:
  // timer: the id of the owner's timer that paces the parts.
  PacedEditFill(HWND owner, HWND box, UINT_PTR timer);

  // Replaces the box's selection with text, a part at a time from the next tick on.
  void Start(std::wstring text);
  // The timer's tick: puts the next part in; the box is full after the last.
  void PutNextPart();
  bool filling() const { return filling_; }

 private:
  HWND owner_;
  HWND box_;
  UINT_PTR timer_;
  std::wstring text_;
  std::size_t done_ = 0;  // characters of text_ in the box
  DWORD position_ = 0;    // where the next part goes in the box
  bool filling_ = false;
};

}  // namespace tarnwick
