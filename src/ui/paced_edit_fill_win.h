// A long text put into a multi-line edit box in parts, one part each time the owner
// receives a message it posts itself, so that the window answers between the parts: a
// box lays out every line it is given before it returns. The box is read-only while it
// fills, and what the user could undo is forgotten when it is full.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace tarnwick {

class PacedEditFill {
 public:
  // message: the owner's message for the next part, posted to owner.
  PacedEditFill(HWND owner, HWND box, UINT message);

  // Replaces the box's selection with text, a part at a time from the next message on.
  void Start(std::wstring text);
  // The owner's message: puts the next part in; the box is full after the last.
  void PutNextPart();
  bool filling() const { return filling_; }

 private:
  HWND owner_;
  HWND box_;
  UINT message_;
  std::wstring text_;
  std::size_t done_ = 0;  // characters of text_ in the box
  DWORD position_ = 0;    // where the next part goes in the box
  bool filling_ = false;
};

}  // namespace tarnwick
