/*
 * Decides which backup versions to delete. Versions are grouped per file and sorted newest first;
 * each survives when it is among the newest newest_kept of its file, or the newest of its day
 * within days_kept days. Survivors that are not their file's newest are then removed, oldest
 * first, while the survivors' total size exceeds folder_bytes. The result lists the versions of
 * both rules together, oldest first.
 */
#include "store/backup_retention.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace tarnwick {
namespace {

bool Newer(const BackupVersion& a, const BackupVersion& b) {
  return a.name.IsNewerThan(b.name);
}

// Splits the versions into those the count and day rules keep and those they let go;
// marks the newest version of each file, which the size cap never removes.
struct Sorted {
  std::vector<BackupVersion> kept;
  std::vector<bool> newest_of_file;  // per element of kept
  std::vector<BackupVersion> removed;
};

Sorted ApplyCountAndDays(std::span<const BackupVersion> versions, double today,
                         const BackupLimits& limits) {
  std::map<std::string, std::vector<BackupVersion>> by_file;
  for (const BackupVersion& version : versions) {
    by_file[version.name.file_name].push_back(version);
  }
  const double today_day = std::trunc(today);
  Sorted sorted;
  for (auto& [file, list] : by_file) {
    std::ranges::sort(list, Newer);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The list is newest first, so the first version of each day is that day's newest.
      const bool newest_of_day = i == 0 || list[i].name.day != list[i - 1].name.day;
      // With days_kept 30, a day's newest version qualifies from today (difference 0) back to 29
      // days ago.
      const bool keep = std::cmp_less(i, limits.newest_kept) ||
                        (newest_of_day && today_day - list[i].name.day < limits.days_kept);
      if (keep) {
        sorted.newest_of_file.push_back(i == 0);
        sorted.kept.push_back(std::move(list[i]));
      } else {
        sorted.removed.push_back(std::move(list[i]));
      }
    }
  }
  return sorted;
}

}  // namespace

std::vector<BackupVersion> VersionsToRemove(std::span<const BackupVersion> versions, double today,
                                            const BackupLimits& limits) {
  Sorted sorted = ApplyCountAndDays(versions, today, limits);
  // The total also counts each file's newest version, which is never removed, so the cap can stay
  // exceeded once the older versions run out.
  std::uintmax_t total = 0;
  std::vector<BackupVersion> older;
  for (std::size_t i = 0; i < sorted.kept.size(); ++i) {
    total += sorted.kept[i].size;
    if (!sorted.newest_of_file[i]) {
      older.push_back(std::move(sorted.kept[i]));
    }
  }
  // Oldest first, so the loop below removes the oldest until the total fits.
  std::ranges::sort(older,
                    [](const BackupVersion& a, const BackupVersion& b) { return Newer(b, a); });
  for (BackupVersion& version : older) {
    if (total <= limits.folder_bytes) {
      break;
    }
    total -= version.size;
    sorted.removed.push_back(std::move(version));
  }
  // The removals of both rules are merged into one oldest-first list.
  std::ranges::sort(sorted.removed,
                    [](const BackupVersion& a, const BackupVersion& b) { return Newer(b, a); });
  return std::move(sorted.removed);
}

}  // namespace tarnwick
