// The versions kept in the backup folder "备份" of the program directory, where a save
// keeps the file it replaces (see register_backups.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "store/backup_name.h"

namespace tarnwick {

inline constexpr std::string_view kBackupFolderName = "备份";

// The backup folder of the program directory.
std::filesystem::path BackupFolder(const std::filesystem::path& program_directory);

struct BackupVersion {
  BackupName name;  // the file it was kept of and when (name.time)
  std::filesystem::path path;
  std::uintmax_t size = 0;
  // The names its bytes have on the disk: more than one while it is a hard link to a file
  // that still exists, and removing it then frees no room.
  std::uintmax_t links = 1;
};

// Every version in the folder, in no particular order: the regular files whose names
// parse as backup names; anything else there is left out. Empty when the folder is
// missing or cannot be listed. The folder is listed once.
std::vector<BackupVersion> ListBackupFolder(const std::filesystem::path& folder);

// The versions kept of the file of that name (UTF-8, e.g. "账号.数据"), newest first.
std::vector<BackupVersion> ListVersions(const std::filesystem::path& program_directory,
                                        std::string_view file_name);

}  // namespace tarnwick
