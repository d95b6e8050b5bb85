// The names of the versions kept in the backup folder: "<file name>.<yyyyMMdd-HHmmss-fff>"
// in the local time of the clock at the save, with "-2", "-3", ... added when that name
// was taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// "yyyyMMdd-HHmmss-fff" of an automation date, to the millisecond.
std::string BackupStamp(double now);

// What a backup's name tells.
struct BackupName {
  std::string file_name;  // the name of the file the version was kept of
  std::string stamp;      // "yyyyMMdd-HHmmss-fff"
  int number = 1;         // 1, or the number added to a name that was taken
  double time = 0;        // the automation date of the stamp
  double day = 0;         // the automation date of its day, at midnight

  // Whether this version was kept after other (of any file): later stamp, then number.
  bool IsNewerThan(const BackupName& other) const;
};

// "yyyy-MM-dd HH:mm:ss" of the stamp, as the restore window shows a version.
std::string DisplayTime(const BackupName& name);

// nullopt for a name that is not "<file name>.<stamp>[-<number of 2 or more>]" with a
// stamp of a real date and time.
std::optional<BackupName> ParseBackupName(std::string_view name);

}  // namespace tarnwick
