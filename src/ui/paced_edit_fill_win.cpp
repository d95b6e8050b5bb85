#include "ui/paced_edit_fill_win.h"

#include <algorithm>

namespace tarnwick {
namespace {

// About 2,000 lines of a server list. Each part costs the box a pass over all it holds
// besides the part itself (under Wine: 16 K parts made a paste of 10,000 lines take four
// times as long as one part), so the parts are few, and each still short.
constexpr std::size_t kPartCharacters = 128 * 1024;

}  // namespace

PacedEditFill::PacedEditFill(HWND owner, HWND box, UINT_PTR timer)
    : owner_(owner), box_(box), timer_(timer) {}

void PacedEditFill::Start(std::wstring text) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  filling_ = true;
  text_ = std::move(text);
  done_ = 0;
  position_ = start;
  SendMessageW(box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  SendMessageW(box_, EM_SETREADONLY, TRUE, 0);
  SetTimer(owner_, timer_, USER_TIMER_MINIMUM, nullptr);
}

void PacedEditFill::PutNextPart() {
  if (!filling_) {
    return;
  }
  std::size_t end = std::min(text_.size(), done_ + kPartCharacters);
  // A part ends with a line, so that no line is laid out twice.
  if (const std::size_t line_end = text_.find(L'\n', end); end < text_.size()) {
    end = line_end == std::wstring::npos ? text_.size() : line_end + 1;
  }
  const std::wstring part = text_.substr(done_, end - done_);
  SendMessageW(box_, EM_SETSEL, position_, position_);
  SendMessageW(box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(part.c_str()));
  position_ += static_cast<DWORD>(part.size());
  done_ = end;
  if (done_ < text_.size()) {
    return;
  }
  KillTimer(owner_, timer_);
  filling_ = false;
  text_.clear();
  SendMessageW(box_, EM_SETREADONLY, FALSE, 0);
  SendMessageW(box_, EM_EMPTYUNDOBUFFER, 0, 0);
}

}  // namespace tarnwick
