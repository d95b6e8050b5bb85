#include "store/backup_notice.h"

namespace tarnwick {

std::string BackupNotice::AfterSave(const RegisterBackups& backups) {
  if (told_ || !backups.has_failed()) {
    return {};
  }
  told_ = true;
  return std::string(kBackupFailedNotice);
}

}  // namespace tarnwick
