// When to tell the user that a save left no backup: once per run and cause, after the
// first save that went without one because the backup folder could not be written (a
// program folder that is read-only) or because the disk had no room for a version. The
// save itself went through; later saves without one are not told again.
#pragma once

#include <string>
#include <string_view>

#include "store/register_backups.h"

namespace tarnwick {

inline constexpr std::string_view kBackupFailedNotice =
    "无法写入备份文件夹“备份”，本次保存未留备份";
inline constexpr std::string_view kBackupNoRoomNotice = "磁盘空间不足，本次保存未留备份";

class BackupNotice {
 public:
  // The text to show after a save made with backups; empty when there is nothing (new)
  // to tell.
  std::string AfterSave(const RegisterBackups& backups);

 private:
  bool told_failed_ = false;
  bool told_no_room_ = false;
};

}  // namespace tarnwick
