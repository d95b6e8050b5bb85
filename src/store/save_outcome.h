// How a command that changes a register ended, and what the windows say when the
// register could not be written: the file keeps what it held, and so does the list.
#pragma once

#include <string_view>

namespace tarnwick {

enum class SaveOutcome {
  kNotChanged,  // nothing to change (a refused form, no such record); nothing written
  kSaved,       // the register's file was written
  // Another program had changed the file since it was loaded: it was read again, the
  // change made again on what it holds, and written.
  kMerged,
  kSaveFailed,  // the file could not be written and holds what it held before
  // The register's file could not be opened at its load and still cannot be: the change
  // was not made, so nothing the file holds is lost.
  kNotOpened,
  // The change would store a password enciphered with a data key that the settings file
  // does not hold, which no later start could decipher; nothing written.
  kKeyNotStored,
  // Another program had changed the file since it was loaded, and the records the change
  // acts on are gone or were changed there too: nothing written; the document now holds
  // what the file holds.
  kConflict,
  // The register's file, there when it was loaded, had gone since (another program
  // removed or moved it away), and the user chose not to write it again: nothing
  // written; the document holds what the list shows.
  kVanished,
};

// The change is in the file.
constexpr bool Saved(SaveOutcome outcome) {
  return outcome == SaveOutcome::kSaved || outcome == SaveOutcome::kMerged;
}

// The document was read again from its file, so the list must be filled again.
constexpr bool ReadAgain(SaveOutcome outcome) {
  return outcome == SaveOutcome::kMerged || outcome == SaveOutcome::kConflict;
}

inline constexpr std::string_view kSaveFailedMessage = "保存失败，数据未写入!";
inline constexpr std::string_view kNotOpenedMessage =
    "文件正被其他程序使用，暂时无法打开，数据未写入!";
inline constexpr std::string_view kKeyNotStoredMessage =
    "数据密钥未能保存到配置文件，无法保存密码，数据未写入!";
inline constexpr std::string_view kMergedMessage = "文件已被其他程序修改，已合并您的更改";
inline constexpr std::string_view kConflictMessage =
    "文件已被其他程序修改，要操作的记录已被删除或改动，数据未写入!";
inline constexpr std::string_view kVanishedMessage = "文件已被其他程序删除或移走，数据未写入!";

// What to tell the user after a change that ended so; empty for kNotChanged, kSaved and
// kMerged.
constexpr std::string_view SaveFailureMessage(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::kSaveFailed:
      return kSaveFailedMessage;
    case SaveOutcome::kNotOpened:
      return kNotOpenedMessage;
    case SaveOutcome::kKeyNotStored:
      return kKeyNotStoredMessage;
    case SaveOutcome::kConflict:
      return kConflictMessage;
    case SaveOutcome::kVanished:
      return kVanishedMessage;
    case SaveOutcome::kNotChanged:
    case SaveOutcome::kSaved:
    case SaveOutcome::kMerged:
      break;
  }
  return {};
}

}  // namespace tarnwick
