// The register files whose versions the restore window offers: for the servers every
// group listed in the program directory and every group that has versions in 备份 but no
// file any more (a deleted group), for the accounts the account file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/backup_versions.h"

namespace tarnwick {

struct RestoreChoice {
  std::string label;  // as the window lists it: the group, "<group>（已删除）", "账号.数据"
  std::string file_name;  // the register file, as the versions name it
  std::string group;      // empty for the account file
  bool deleted = false;   // a group with versions but no file

  friend bool operator==(const RestoreChoice&, const RestoreChoice&) = default;
};

// The listed groups in their order, then the deleted groups in the order of their names.
std::vector<RestoreChoice> GroupRestoreChoices(std::span<const std::string> groups,
                                               std::span<const BackupVersion> kept);

RestoreChoice AccountRestoreChoice();

}  // namespace tarnwick
