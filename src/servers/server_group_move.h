// Moving servers of the loaded group to another group: the servers are first added to
// the other group and written there, and only then deleted from their own group, so that
// a failure can leave a server in both groups but never in neither.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "store/account_document.h"
#include "store/save_outcome.h"

namespace tarnwick {

struct GroupMoveResult {
  // The write of the target group; the servers were added there when it saved.
  SaveOutcome target = SaveOutcome::kNotChanged;
  // The write of the source group; kNotChanged when the target was not saved.
  SaveOutcome source = SaveOutcome::kNotChanged;
};

// Moves the servers at records (positions in the loaded group, any order) to the group
// target, each whole as stored. The loaded group is loaded again at the end, whatever
// happened. Nothing is written when target is the loaded group or no server is named.
GroupMoveResult MoveServersToGroup(AccountDocument& documents, std::span<const std::size_t> records,
                                   std::string_view target);

}  // namespace tarnwick
