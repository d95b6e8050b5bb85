// Which kept versions the backup folder lets go of after a save, so that it holds the
// recent history of every file without growing without end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/backup_versions.h"

namespace tarnwick {

struct BackupLimits {
  // The newest versions of each file that are always kept.
  int newest_kept = 30;
  // Beyond them, the newest version of each of this many days, counted back from today
  // (today is the first), is kept too.
  int days_kept = 30;
  // The versions of all files together take at most this many bytes: the oldest go first,
  // but never the newest version of a file.
  std::uintmax_t folder_bytes = std::uintmax_t{50} << 20;
  // On a disk short of room, versions beyond this many of each file make room first (see
  // backup_room.h).
  int newest_kept_when_short = 3;
  // The room a save that keeps a version leaves free on the disk.
  std::uintmax_t spare_bytes = std::uintmax_t{1} << 20;
};

// The versions to remove, oldest first. today: the automation date of now.
std::vector<BackupVersion> VersionsToRemove(std::span<const BackupVersion> versions, double today,
                                            const BackupLimits& limits);

}  // namespace tarnwick
