#include "store/backup_notice.h"

namespace tarnwick {

// No room is checked first and each flag is set once, so a call returns at most one notice, and
// each notice appears once per object.
std::string BackupNotice::AfterSave(const RegisterBackups& backups) {
  if (!told_no_room_ && backups.ran_short_of_room()) {
    told_no_room_ = true;
    return std::string(kBackupNoRoomNotice);
  }
  if (!told_failed_ && backups.has_failed()) {
    told_failed_ = true;
    return std::string(kBackupFailedNotice);
  }
  return {};
}

}  // namespace tarnwick
