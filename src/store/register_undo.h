// Taking back the last save of a register file made in this run, and putting a kept
// version of a register file back in its place. Both write as a save does: the file they
// replace is kept in 备份 first. Neither loads the documents: the caller reads the
// register again from its file.
#pragma once

#include <filesystem>
#include <string_view>

#include "store/account_document.h"

namespace tarnwick {

enum class UndoOutcome {
  kUndone,
  kNothingToUndo,   // no save of this run is left to take back
  kChangedOutside,  // the file no longer holds what the last save wrote: nothing done
  kUnreadable,      // the file or the version could not be read now: nothing done
  kVersionGone,     // the version the save kept is gone from 备份: nothing done
  kWriteFailed,     // the file could not be written and holds what it held
};

// Takes back the last save of file recorded in the documents' undo history, after a
// check that the file still holds exactly what that save wrote.
UndoOutcome UndoLastSave(AccountDocument& documents, const std::filesystem::path& file);

// What to tell the user; empty for kUndone.
std::string_view UndoMessage(UndoOutcome outcome);

inline constexpr std::string_view kUndoneMessage = "已撤销上一次修改";

enum class RestoreOutcome {
  kRestored,
  kNoRegister,         // the name is not that of a group file or the account file
  kVersionUnreadable,  // the version could not be read: nothing done
  kNotKept,            // the current file could not be kept in 备份: nothing done
  kWriteFailed,        // the file could not be written and holds what it held
};

// Puts the bytes of version in the place of the register file of that name (UTF-8, as
// in the version list: "<group>.分组" or "账号.数据") in the program directory. The
// current file is kept as a version first; a restore can be taken back as a save can.
RestoreOutcome RestoreVersion(AccountDocument& documents, std::string_view file_name,
                              const std::filesystem::path& version);

// What to tell the user after a restore that did not go through.
std::string_view RestoreFailureMessage(RestoreOutcome outcome);

}  // namespace tarnwick
