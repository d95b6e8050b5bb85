/*
 * Builds the choices that the restore window offers. First comes one choice for each listed group,
 * in the given order. Then comes one for each group that has group-file versions in the kept list
 * but is not listed, marked as deleted.
 */
#include "store/restore_choices.h"

#include <algorithm>
#include <set>

#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {

std::vector<RestoreChoice> GroupRestoreChoices(std::span<const std::string> groups,
                                               std::span<const BackupVersion> kept) {
  std::vector<RestoreChoice> choices;
  for (const std::string& group : groups) {
    choices.push_back({group, group + std::string(kGroupFileEnding), group, false});
  }
  // A set keeps each deleted group once, however many versions it has, and sorts the groups by
  // name.
  std::set<std::string> deleted;
  for (const BackupVersion& version : kept) {
    const std::string& file_name = version.name.file_name;
    if (!IsGroupFileName(file_name)) {
      continue;
    }
    std::string group = file_name.substr(0, file_name.size() - kGroupFileEnding.size());
    if (std::ranges::find(groups, group) == groups.end()) {
      deleted.insert(std::move(group));
    }
  }
  for (const std::string& group : deleted) {
    choices.push_back({group + "（已删除）", group + std::string(kGroupFileEnding), group, true});
  }
  return choices;
}

RestoreChoice AccountRestoreChoice() {
  return {std::string(kAccountFileName), std::string(kAccountFileName), {}, false};
}

}  // namespace tarnwick
