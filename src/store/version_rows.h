// The rows of the restore window: the versions kept of a register file, newest first,
// each compared with the file as it is now.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "store/backup_versions.h"
#include "store/version_summary.h"

namespace tarnwick {

struct VersionRow {
  BackupVersion version;
  VersionComparison comparison;
};

// The versions of the register file of that name (UTF-8: "<group>.分组" or "账号.数据") in
// the program directory. The current file is read once: a missing one counts as empty,
// one that cannot be read now makes every comparison kCurrentUnreadable. pass_phrase: the
// group-file cipher's.
std::vector<VersionRow> ListVersionRows(const std::filesystem::path& program_directory,
                                        std::string_view file_name, std::string_view pass_phrase);

}  // namespace tarnwick
