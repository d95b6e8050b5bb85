// How a command that changes a register ended, and what the windows say when the
// register could not be written: the file keeps what it held, and so does the list.
#pragma once

#include <string_view>

namespace tarnwick {

enum class SaveOutcome {
  kNotChanged,  // nothing to change (a refused form, no such record); nothing written
  kSaved,       // the register's file was written
  kSaveFailed,  // the file could not be written and holds what it held before
  // The register's file could not be opened at its load and still cannot be: the change
  // was not made, so nothing the file holds is lost.
  kNotOpened,
  // The change would store a password enciphered with a data key that the settings file
  // does not hold, which no later start could decipher; nothing written.
  kKeyNotStored,
};

inline constexpr std::string_view kSaveFailedMessage = "保存失败，数据未写入!";
inline constexpr std::string_view kNotOpenedMessage =
    "文件正被其他程序使用，暂时无法打开，数据未写入!";
inline constexpr std::string_view kKeyNotStoredMessage =
    "数据密钥未能保存到配置文件，无法保存密码，数据未写入!";

// What to tell the user after a change that ended so; empty for kNotChanged and kSaved.
constexpr std::string_view SaveFailureMessage(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::kSaveFailed:
      return kSaveFailedMessage;
    case SaveOutcome::kNotOpened:
      return kNotOpenedMessage;
    case SaveOutcome::kKeyNotStored:
      return kKeyNotStoredMessage;
    case SaveOutcome::kNotChanged:
    case SaveOutcome::kSaved:
      break;
  }
  return {};
}

}  // namespace tarnwick
