/*
 * Builds the notes of registers changed outside, and decides from a tick count whether a note
 * still shows.
 */
#include "app/passing_note.h"

#include <utility>

namespace tarnwick {

std::string GroupReadAgainNote(std::string_view group) {
  return "已重新读取：分组文件“" + std::string(group) + "”已被其他程序修改";
}

std::string GroupVanishedNote(std::string_view group) {
  return "分组文件“" + std::string(group) + "”已被其他程序删除或移走";
}

void PassingNote::Show(std::string text, std::uint64_t now_ms) {
  text_ = std::move(text);
  shown_at_ = now_ms;
}

std::string_view PassingNote::TextAt(std::uint64_t now_ms, std::string_view usual) const {
  // A note shown at 1000 shows until 5999; a now_ms before shown_at_ gives usual rather than a
  // wrapped difference.
  const bool lasts =
      !text_.empty() && now_ms >= shown_at_ && now_ms - shown_at_ < kPassingNoteMilliseconds;
  return lasts ? std::string_view(text_) : usual;
}

}  // namespace tarnwick
