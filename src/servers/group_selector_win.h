// The group selector 分组选择框 and the creation of a group ("新建分组").
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/register_backups.h"

namespace tarnwick {

class GroupSelector {
 public:
  // A drop-down list, a child of parent.
  bool Create(HWND parent, int id);
  HWND hwnd() const { return combo_; }

  // Lists the group files of the directory and selects the first. When the directory
  // cannot be listed the entries stay as they are and false is returned.
  bool Fill(const std::filesystem::path& directory);
  // Lists the groups as ListGroupNames gave them and selects the first; false, and the
  // entries as they are, when the listing failed.
  bool Fill(const std::optional<std::vector<std::string>>& groups);
  // The text of the selected group, empty when none is selected.
  std::string Selected() const;
  // The groups listed, in their order.
  std::vector<std::string> Entries() const;
  // Selects the group; false, and the selection as it was, when it is not listed.
  bool Select(std::string_view group);

 private:
  HWND combo_ = nullptr;
};

// Asks for a name, checks it and creates the empty group file in the directory, telling
// the user in a message box owned by owner why a name cannot be used. True when a group
// file was made.
bool CreateGroup(HWND owner, const std::filesystem::path& directory);

// Asks for a new name of group and renames its file, telling why when it cannot. The new
// name when the group was renamed.
std::optional<std::string> RenameGroup(HWND owner, const std::filesystem::path& directory,
                                       const std::string& group);

// Asks whether group and its servers (count of them) should go, and removes its file after
// keeping it in the backups, telling why when it cannot. True when it was removed.
bool DeleteGroup(HWND owner, const std::filesystem::path& directory, const std::string& group,
                 std::size_t servers, const RegisterBackups& backups);

}  // namespace tarnwick
