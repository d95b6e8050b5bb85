/*
 * Undoes a save or restores a kept version, both by writing through the documents' PutInPlace.
 * UndoLastSave takes the file's last undo step. It refuses when the file on disk no longer matches
 * what that step wrote; otherwise PutBack writes the state from before the save. That state is a
 * removal for a file that did not exist, empty bytes, or the bytes of the kept version.
 * RestoreVersion maps a UTF-8 file name to its register path and writes the version there with
 * both put flags set. Each outcome has a message for the user.
 */
#include "store/register_undo.h"

#include <optional>
#include <string>

#include "store/file_identity.h"
#include "store/file_io.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

// The register file of that name in the program directory, or nullopt.
std::optional<std::filesystem::path> RegisterFile(const std::filesystem::path& directory,
                                                  std::string_view file_name) {
  // Only the account file and names that IsGroupFileName accepts map to a path, so a restore never
  // writes any other file of the directory.
  if (file_name == kAccountFileName) {
    return directory / PathFromUtf8(kAccountFileName);
  }
  if (!IsGroupFileName(file_name)) {
    return std::nullopt;
  }
  return GroupFilePath(directory, file_name.substr(0, file_name.size() - kGroupFileEnding.size()));
}

bool Written(AccountDocument::PutResult result) {
  return result == AccountDocument::PutResult::kWritten;
}

UndoOutcome PutBack(AccountDocument& documents, const std::filesystem::path& file,
                    const UndoStep& step) {
  // Both flags are off here, while RestoreVersion sets both. A kNotKept result here would count as
  // kWriteFailed through Written.
  const AccountDocument::PutMode mode{.undoable = false, .backup_required = false};
  switch (step.before) {
    case UndoStep::Before::kMissing:
      return documents.RemoveRegisterFile(file) ? UndoOutcome::kUndone : UndoOutcome::kWriteFailed;
    case UndoStep::Before::kEmpty:
      return Written(documents.PutInPlace(file, {}, mode)) ? UndoOutcome::kUndone
                                                           : UndoOutcome::kWriteFailed;
    case UndoStep::Before::kVersion:
      break;
  }
  std::error_code error;
  // Only a version confirmed missing counts as gone. When exists itself reports an error, the read
  // below decides, and an unreadable version gives kUnreadable.
  if (!std::filesystem::exists(step.version, error) && !error) {
    return UndoOutcome::kVersionGone;
  }
  const std::optional<std::string> bytes = ReadWholeFile(step.version);
  if (!bytes) {
    return UndoOutcome::kUnreadable;
  }
  return Written(documents.PutInPlace(file, *bytes, mode)) ? UndoOutcome::kUndone
                                                           : UndoOutcome::kWriteFailed;
}

}  // namespace

UndoOutcome UndoLastSave(AccountDocument& documents, const std::filesystem::path& file) {
  UndoHistory& history = documents.undo_history();
  // Only the file's last step is taken, so repeated undos walk back through its saves one at a
  // time.
  const std::optional<UndoStep> step = history.Last(file);
  if (!step) {
    return UndoOutcome::kNothingToUndo;
  }
  const FileLook look = LookAtFile(file);
  if (look.state == FileLook::State::kUnreadable) {
    return UndoOutcome::kUnreadable;
  }
  // Any content other than what the step wrote, including a file deleted since, gives
  // kChangedOutside. An edit made by another program is therefore not overwritten.
  if (look.state == FileLook::State::kMissing || !look.identity.SameBytes(step->written)) {
    return UndoOutcome::kChangedOutside;
  }
  const UndoOutcome outcome = PutBack(documents, file, *step);
  // A completed undo drops the step, so the next undo reaches the save before it. A gone version
  // forgets the file's whole history, and other failures keep the step so that it can be tried
  // again.
  if (outcome == UndoOutcome::kUndone) {
    history.DropLast(file);
  } else if (outcome == UndoOutcome::kVersionGone) {
    history.Forget(file);
  }
  return outcome;
}

std::string_view UndoMessage(UndoOutcome outcome) {
  switch (outcome) {
    case UndoOutcome::kUndone:
      return {};
    case UndoOutcome::kNothingToUndo:
      return "没有可以撤销的修改";
    case UndoOutcome::kChangedOutside:
      return "文件已被其他程序修改，无法撤销";
    case UndoOutcome::kUnreadable:
      return "文件正被其他程序使用，暂时无法撤销";
    case UndoOutcome::kVersionGone:
      return "修改前的版本已不在备份中，无法撤销";
    case UndoOutcome::kWriteFailed:
      return "撤销失败，文件未写入!";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

RestoreOutcome RestoreVersion(AccountDocument& documents, std::string_view file_name,
                              const std::filesystem::path& version) {
  const std::optional<std::filesystem::path> file =
      RegisterFile(documents.program_directory(), file_name);
  if (!file) {
    return RestoreOutcome::kNoRegister;
  }
  const std::optional<std::string> bytes = ReadWholeFile(version);
  if (!bytes) {
    return RestoreOutcome::kVersionUnreadable;
  }
  const AccountDocument::PutMode mode{.undoable = true, .backup_required = true};
  switch (documents.PutInPlace(*file, *bytes, mode)) {
    case AccountDocument::PutResult::kWritten:
      return RestoreOutcome::kRestored;
    case AccountDocument::PutResult::kNotKept:
      return RestoreOutcome::kNotKept;
    case AccountDocument::PutResult::kWriteFailed:
      break;
  }
  // kWriteFailed leaves the switch by its break and ends here.
  return RestoreOutcome::kWriteFailed;
}

std::string_view RestoreFailureMessage(RestoreOutcome outcome) {
  switch (outcome) {
    case RestoreOutcome::kRestored:
      return {};
    case RestoreOutcome::kNoRegister:
      return "这不是分组文件或账号文件的版本，未恢复";
    case RestoreOutcome::kVersionUnreadable:
      return "无法读取该版本，未恢复";
    case RestoreOutcome::kNotKept:
      return "无法把当前文件保存到备份，未恢复";
    case RestoreOutcome::kWriteFailed:
      return "恢复失败，文件未写入!";
  }
  return {};
}

}  // namespace tarnwick
