// Room on a nearly full disk: how much room a save needs, with the version it keeps of
// the file it replaces and without, and which kept versions go to make that room. The
// register's save comes first: old versions make room for it, and a version is kept
// only where the disk has room for it as well, so that the backups never take the room
// the registers' saves need.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "store/backup_retention.h"
#include "store/backup_versions.h"

namespace tarnwick {

struct RoomNeed {
  // The bytes the save writes: its new file stands beside the file it replaces until it
  // takes that one's place. 0 before a removal.
  std::uintmax_t save_bytes = 0;
  // The bytes of the file kept as a version. A copy takes their room at once; a hard link
  // takes none until the save has replaced the file, and from then on the version alone
  // holds them.
  std::uintmax_t version_bytes = 0;
};

// The room the save needs on the disk: for its own bytes alone, or for them and its
// version, leaving limits.spare_bytes free.
std::uintmax_t RoomForSave(const RoomNeed& need, const BackupLimits& limits, bool with_version);

struct RoomPlan {
  std::vector<BackupVersion> to_remove;  // oldest first
  bool keep_version = true;
};

// What to do before a save when the disk has available bytes left (nullopt: the system
// cannot tell, and the save keeps its version as on any disk). Short of room for the save
// and its version, the oldest versions beyond the newest limits.newest_kept_when_short of
// each file make room for both. When they cannot, the save goes without a version; if the
// disk lacks room even for the save alone, the older versions of each file make room for
// it, the newest of a file never. A version whose bytes have another name on the disk
// (a hard link) frees no room and stays. Nothing goes when nothing can make the room.
RoomPlan PlanRoom(std::optional<std::uintmax_t> available, const RoomNeed& need,
                  std::span<const BackupVersion> versions, const BackupLimits& limits);

}  // namespace tarnwick
