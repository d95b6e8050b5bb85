// Where a server group is stored: the file named by the group with the ending ".分组" in
// the program directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

inline constexpr std::string_view kGroupFileEnding = ".分组";

// The file of a group, or nullopt when the name could make the path point anywhere but
// at a file of that name in the program directory: an empty name, a path separator, a
// drive colon, a control character, or a Windows device name ("CON", "NUL", "COM1", ...).
std::optional<std::filesystem::path> GroupFilePath(const std::filesystem::path& program_directory,
                                                   std::string_view group);

// Whether a directory entry's file name names a group file: the group ending after at
// least one character.
bool IsGroupFileName(std::string_view file_name);

// True when the directory could be listed and holds no group file; false when it holds
// one or could not be listed.
bool HoldsNoGroupFile(const std::filesystem::path& program_directory);

}  // namespace tarnwick
