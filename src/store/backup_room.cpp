#include "store/backup_room.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace tarnwick {
namespace {

// Files take their room in blocks of this size (NTFS' clusters, the pages of a tmpfs).
constexpr std::uintmax_t kBlockBytes = 4096;
// Room for a new file's directory entry and the file system's own records of it.
constexpr std::uintmax_t kNewFileBytes = 16 * kBlockBytes;

std::uintmax_t Blocks(std::uintmax_t bytes) {
  return (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

bool OlderThan(const BackupVersion& a, const BackupVersion& b) {
  return b.name.IsNewerThan(a.name);
}

// The room removing the version gives back.
std::uintmax_t Freed(const BackupVersion& version) {
  return version.links > 1 ? 0 : Blocks(version.size);
}

// The versions that may make room, oldest first: those beyond the newest `newest` of
// each file, and then the rest but the newest of each file.
struct Candidates {
  std::vector<BackupVersion> beyond_newest;
  std::vector<BackupVersion> older;
};

Candidates SortCandidates(std::span<const BackupVersion> versions, int newest) {
  std::map<std::string, std::vector<BackupVersion>> by_file;
  for (const BackupVersion& version : versions) {
    by_file[version.name.file_name].push_back(version);
  }
  Candidates candidates;
  for (auto& [file, list] : by_file) {
    std::ranges::sort(list, [](const BackupVersion& a, const BackupVersion& b) {
      return a.name.IsNewerThan(b.name);
    });
    for (std::size_t rank = 1; rank < list.size(); ++rank) {
      if (Freed(list[rank]) > 0) {
        (std::cmp_less(rank, newest) ? candidates.older : candidates.beyond_newest)
            .push_back(std::move(list[rank]));
      }
    }
  }
  std::ranges::sort(candidates.beyond_newest, OlderThan);
  std::ranges::sort(candidates.older, OlderThan);
  return candidates;
}

// Takes candidates in their order into taken, each adding the room it frees, until room
// reaches needed; whether it did.
bool TakeUntil(std::span<const BackupVersion> candidates, std::uintmax_t needed,
               std::uintmax_t& room, std::vector<BackupVersion>& taken) {
  for (const BackupVersion& version : candidates) {
    if (room >= needed) {
      break;
    }
    room += Freed(version);
    taken.push_back(version);
  }
  return room >= needed;
}

}  // namespace

std::uintmax_t RoomForSave(const RoomNeed& need, const BackupLimits& limits, bool with_version) {
  const std::uintmax_t alone = Blocks(need.save_bytes) + kNewFileBytes;
  return with_version ? alone + Blocks(need.version_bytes) + limits.spare_bytes : alone;
}

RoomPlan PlanRoom(std::optional<std::uintmax_t> available, const RoomNeed& need,
                  std::span<const BackupVersion> versions, const BackupLimits& limits) {
  const std::uintmax_t with_version = RoomForSave(need, limits, true);
  if (!available || *available >= with_version) {
    return {};
  }
  const Candidates candidates =
      SortCandidates(versions, std::max(limits.newest_kept_when_short, 1));
  RoomPlan plan;
  std::uintmax_t room = *available;
  if (TakeUntil(candidates.beyond_newest, with_version, room, plan.to_remove)) {
    return plan;
  }
  plan.keep_version = false;
  plan.to_remove.clear();
  room = *available;
  const std::uintmax_t alone = RoomForSave(need, limits, false);
  if (!TakeUntil(candidates.beyond_newest, alone, room, plan.to_remove) &&
      !TakeUntil(candidates.older, alone, room, plan.to_remove)) {
    plan.to_remove.clear();
  }
  return plan;
}

}  // namespace tarnwick
