// How a command that changes a register ended, and what the windows say when the
// register could not be written: the file keeps what it held, and so does the list.
#pragma once

#include <string_view>

namespace tarnwick {

enum class SaveOutcome {
  kNotChanged,  // nothing to change (a refused form, no such record); nothing written
  kSaved,       // the register's file was written
  kSaveFailed,  // the file could not be written and holds what it held before
};

inline constexpr std::string_view kSaveFailedMessage = "保存失败，数据未写入!";

}  // namespace tarnwick
