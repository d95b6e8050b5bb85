// The copies that sync tools leave beside a file they could not merge, recognised by
// their names, so that such a copy of a group file is not listed as a group of its own
// but offered for merging into its group. A group file "<name>.分组" is a conflict copy
// of the group g when g's file is there too and name is one of:
//   "g (冲突副本 …)", "g (… conflicted copy …)"   a note in brackets after the name
//   "g.sync-conflict-YYYYMMDD-HHMMSS[-ID]"          a dated mark after the name
//   "g-COMPUTER"                                    the name of the computer that wrote it
// The last form is also the form of a real group's name ("a-b" beside "a"), so it counts
// only for the names Windows gives computers at setup (DESKTOP-, LAPTOP-, WIN-, PC-, USER-
// and then capital letters and digits, a digit among them, 15 characters at most).
// A copy of a copy counts as a copy of the group at the end of the chain.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The group a group's name stands for a conflict copy of; nullopt when it stands for a
// group of its own. listed: whether a group of that name has a file in the directory.
std::optional<std::string> ConflictCopyOf(std::string_view name,
                                          const std::function<bool(std::string_view)>& listed);

}  // namespace tarnwick
