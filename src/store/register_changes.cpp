/*
 * Turns the names of changed directory entries into a RegisterChanges and passes batches between
 * threads. RegisterChangesOf sorts the names into groups and the account flag, Merge unions two
 * batches, and RegisterChangeInbox holds the union under its mutex until Take empties it.
 */
#include "store/register_changes.h"

#include <utility>

#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {

bool RegisterChanges::TouchesGroup(std::string_view group) const {
  return all || groups.contains(std::string(group));
}

void RegisterChanges::Merge(const RegisterChanges& other) {
  groups.insert(other.groups.begin(), other.groups.end());
  accounts = accounts || other.accounts;
  all = all || other.all;
}

RegisterChanges RegisterChangesOf(std::span<const std::string> names, bool lost) {
  RegisterChanges changes;
  changes.all = lost;
  for (const std::string& name : names) {
    if (name == kAccountFileName) {
      changes.accounts = true;
    } else if (IsGroupFileName(name)) {
      changes.groups.insert(name.substr(0, name.size() - kGroupFileEnding.size()));
    }
  }
  return changes;
}

bool RegisterChangeInbox::Add(const RegisterChanges& changes) {
  std::lock_guard lock(mutex_);
  const bool was_empty = held_.empty();
  held_.Merge(changes);
  // Only an Add into an empty inbox returns true, so the taker is told once for each batch that
  // Take collects.
  return was_empty && !held_.empty();
}

RegisterChanges RegisterChangeInbox::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(held_, RegisterChanges{});
}

}  // namespace tarnwick
