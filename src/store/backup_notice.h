// When to tell the user that a save left no backup: once per run, after the first save
// whose backup could not be written (a program folder that is read-only, a full disk).
// The save itself went through; later failures are not told again.
#pragma once

#include <string>
#include <string_view>

#include "store/register_backups.h"

namespace tarnwick {

inline constexpr std::string_view kBackupFailedNotice =
    "无法写入备份文件夹“备份”，本次保存未留备份";

class BackupNotice {
 public:
  // The text to show after a save made with backups; empty when there is nothing (new)
  // to tell.
  std::string AfterSave(const RegisterBackups& backups);

 private:
  bool told_ = false;
};

}  // namespace tarnwick
