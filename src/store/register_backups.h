// Versions of the register files kept before a save replaces them: a group file
// "<group>.分组", the account file "账号.数据" or the settings file "config.ini" is kept,
// as its bytes were on the disk, in the folder "备份" beside it (the program directory)
// as "<file name>.<yyyyMMdd-HHmmss-fff>" in the local time of the clock, with "-2", "-3",
// ... added when that name is taken (see backup_name.h). A file that does not exist yet
// and an empty one (also an empty group file, a new group's) leave nothing to keep, nor
// does a read-only one before a save (no save replaces it).
//
// The version is a hard link to the file being replaced where the disk allows it (the
// save puts a new file in its place, so the old bytes stay with the version alone), and a
// durable copy otherwise. After each save the folder is pruned (see backup_retention.h).
//
// On a disk short of room the register's save comes first (see backup_room.h): old
// versions make room, and when they cannot, the save goes without a version.
//
// A backup that cannot be written does not stop the save: the atomic save keeps the old
// file whole until the new one is in place. It is recorded so that the user can be told
// (see backup_notice.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/local_clock.h"
#include "store/backup_retention.h"
#include "store/backup_room.h"
#include "store/file_write_steps.h"
#include "store/free_space.h"

namespace tarnwick {

enum class BackupResult {
  kNothingToKeep,  // the file is missing or empty, or read-only before a save
  kWritten,
  kFailed,  // the backup folder could not be created or the version could not be written
  // Before a save: the disk has no room for the save and a version, even with the old
  // versions it may let go; the save goes without one.
  kNoRoom,
};

class RegisterBackups;

// A version kept before a save. Keep() once the save went through; a save that failed
// leaves the file as it was, and destroying the object then removes its version again.
class [[nodiscard]] PendingBackup {
 public:
  PendingBackup(PendingBackup&& other) noexcept;
  PendingBackup& operator=(PendingBackup&&) = delete;
  ~PendingBackup();

  BackupResult result() const { return result_; }
  // The version stays; older versions beyond the limits are removed. Pruning never
  // fails: what cannot be removed stays. Gives the version's path, empty when none was
  // written.
  std::filesystem::path Keep();

 private:
  friend class RegisterBackups;
  PendingBackup(const RegisterBackups* owner, BackupResult result, std::filesystem::path version)
      : owner_(owner), result_(result), version_(std::move(version)) {}

  const RegisterBackups* owner_;
  BackupResult result_;
  std::filesystem::path version_;  // empty unless written and not yet kept
};

// An object may be shared by several documents and threads.
class RegisterBackups {
 public:
  explicit RegisterBackups(const Clock& clock = LocalClock(), BackupLimits limits = {},
                           const FileWriteSteps& steps = SystemFileWriteSteps(),
                           const FreeSpace& space = SystemFreeSpace());

  // Keeps nothing; every backup gives kNothingToKeep. For runs that time a save alone.
  static const RegisterBackups& None();

  // Before a save replaces file with save_bytes bytes (nullopt: as many as it holds now):
  // keeps its bytes as they are now, making room first on a disk short of it.
  PendingBackup BackUpBeforeSave(const std::filesystem::path& file,
                                 std::optional<std::uintmax_t> save_bytes = std::nullopt) const;
  // Before file is removed (the file of a group that is deleted): keeps its bytes, then
  // prunes the folder. kFailed also when the disk has no room for a copy: the removal
  // must then not go on.
  BackupResult BackUpBeforeRemove(const std::filesystem::path& file) const;

  // True once a backup of this object could not be written (kFailed).
  bool has_failed() const { return failed_.load(); }
  // True once a save of this object went without a version for want of room (kNoRoom).
  bool ran_short_of_room() const { return short_of_room_.load(); }

 private:
  friend class PendingBackup;
  struct Off {};
  explicit RegisterBackups(Off);

  // What a backup is taken for: a save of save_bytes bytes, or a removal.
  struct Purpose {
    bool before_save = true;
    std::optional<std::uintmax_t> save_bytes;
  };
  // Writes the version and records a failure.
  PendingBackup Write(const std::filesystem::path& file, const Purpose& purpose) const;
  PendingBackup WriteVersion(const std::filesystem::path& file, const Purpose& purpose) const;
  // Puts the file's bytes at version: a hard link, else a copy, for which room is made
  // first when copy_room is given. False when neither could be made.
  bool KeepVersion(const std::filesystem::path& file, const std::filesystem::path& version,
                   const std::optional<RoomNeed>& copy_room) const;
  // Lets old versions go so that the disk has room for the save; whether the version
  // fits as well.
  bool MakeRoom(const std::filesystem::path& folder, const RoomNeed& need) const;
  void Prune(const std::filesystem::path& folder) const;
  void Discard(const std::filesystem::path& version) const;

  bool enabled_ = true;
  const Clock* clock_;
  BackupLimits limits_;
  const FileWriteSteps* steps_;
  const FreeSpace* space_;
  mutable std::atomic<bool> failed_{false};
  mutable std::atomic<bool> short_of_room_{false};
};

// The backups of the running program: its local clock and the default limits.
const RegisterBackups& LocalRegisterBackups();

}  // namespace tarnwick
