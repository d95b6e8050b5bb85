// A note that the status bar's last part shows for a few seconds in place of what it
// shows otherwise (the expiry notice): that the lists were read again because another
// program changed a register file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// How long a note stays, in milliseconds.
inline constexpr std::uint64_t kPassingNoteMilliseconds = 5000;

// The note of a group on show that was read again, and of the account file.
std::string GroupReadAgainNote(std::string_view group);
inline constexpr std::string_view kAccountsReadAgainNote = "已重新读取：账号文件已被其他程序修改";
// The note of a group on show whose file was deleted or moved away by another program.
std::string GroupVanishedNote(std::string_view group);

class PassingNote {
 public:
  // Shows text from now_ms (a tick count in milliseconds) on, in place of the last one.
  void Show(std::string text, std::uint64_t now_ms);
  // The text the part shows at now_ms: the note while it lasts, else usual.
  std::string_view TextAt(std::uint64_t now_ms, std::string_view usual) const;

 private:
  std::string text_;
  std::uint64_t shown_at_ = 0;
};

}  // namespace tarnwick
