// Server groups are the files "<group>.分组" in the program directory; nothing else lists
// them. The conflict copies a sync tool leaves beside a group's file (see
// conflict_copy_name.h) are no groups of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/register_backups.h"

namespace tarnwick {

// The groups of the directory in the order of the group selector: file names compared as
// code-page 936 bytes (ending included, capitals before lower case, ASCII before
// Chinese), each with its final ".分组" removed. Only files ending exactly in ".分组"
// count; subdirectories are not searched; conflict copies are left out. nullopt when the
// directory could not be listed.
std::optional<std::vector<std::string>> ListGroupNames(
    const std::filesystem::path& program_directory);

struct ConflictCopy {
  std::string copy;   // the name of the copy as a group's, without the ending
  std::string group;  // the group it is a copy of
  friend bool operator==(const ConflictCopy&, const ConflictCopy&) = default;
};

// The conflict copies of the directory, in the order of the selector; empty when it
// could not be listed.
std::vector<ConflictCopy> ListConflictCopies(const std::filesystem::path& program_directory);

enum class NewGroupCheck {
  kUsable,
  kUnusableName,  // "无法使用此名字"
  kExists,        // "分组已存在"
};

// Whether a new group of that name may be created. Empty, "默认", names a file name
// cannot hold (\ / : * ? " < > |, control characters, only dots, a final dot or blank)
// and names that would be taken for a conflict copy of a group there are unusable.
NewGroupCheck CheckNewGroupName(const std::filesystem::path& program_directory,
                                std::string_view name);

// Creates the empty (0-byte) file of a new group. False when it could not be written.
bool CreateGroupFile(const std::filesystem::path& program_directory, std::string_view name);

enum class GroupFileChange {
  kDone,
  kUnusableName,  // "无法使用此名字"
  kExists,        // "分组已存在"
  kNotKept,       // the file could not be kept in the backups first: nothing was removed
  kFailed,        // the file could not be renamed or removed
};

// Renames the file of group from to the new name, which must be usable as a new group's
// (see CheckNewGroupName).
GroupFileChange RenameGroupFile(const std::filesystem::path& program_directory,
                                std::string_view from, std::string_view to);

// Removes the file of a group after keeping its bytes in the backups, so that the group can
// be restored; nothing is removed when they cannot be kept.
GroupFileChange DeleteGroupFile(const std::filesystem::path& program_directory,
                                std::string_view group, const RegisterBackups& backups);

}  // namespace tarnwick
