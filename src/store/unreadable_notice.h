// When to tell the user that a register file could not be read whole, or could not be
// opened at all: once when such a file is loaded, not again at each reload of the same
// file in the same state (every change reloads it), and again when it is loaded after it
// had become readable, changed state or another file was loaded.
#pragma once

#include <string>
#include <string_view>

#include "store/account_document.h"

namespace tarnwick {

inline constexpr std::string_view kUnreadableFileNotice =
    "文件无法读取，已保留原文件，修改前会另存副本";
inline constexpr std::string_view kInUseFileNotice =
    "文件正被其他程序使用，暂时无法打开；修改时会重新读取，不会覆盖它";

class UnreadableNotice {
 public:
  // The text to show after loading file with the given result; empty when there is
  // nothing (new) to tell.
  std::string AfterLoad(std::string_view file, RegisterLoad load);

 private:
  std::string told_;  // the file last told about while it stays unreadable or in use
  RegisterLoad told_load_ = RegisterLoad::kLoaded;
};

}  // namespace tarnwick
