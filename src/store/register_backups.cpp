/*
 * Keeps timestamped versions of a register file in a backup folder beside it, made before a save
 * or a removal. A version is a hard link to the file, or failing that a copy written atomically
 * through the write steps. Before a save, room is made first by removing older versions as
 * PlanRoom directs. A save's version is returned as a PendingBackup: dropping it removes the
 * version, while Keep holds it and prunes the folder. Failures and shortage of room are recorded
 * as flags on the RegisterBackups object.
 */
#include "store/register_backups.h"

#include <string>
#include <system_error>
#include <utility>

#include "store/backup_name.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

// The plain stamped name counts as number 1; later numbers get "-2" and up when the same stamp is
// already taken.
constexpr int kMaxVersionsPerName = 100;

// The bytes to keep of the file: those of a regular file, before a save only of one that
// is not marked read-only (no save replaces that); 0 for none. nullopt when that cannot be
// told.
std::optional<std::uintmax_t> BytesToKeep(const std::filesystem::path& file, bool before_save) {
  // A missing file means nothing to keep. It is checked before the error, so it never counts as a
  // failure.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return 0;
  }
  if (error) {
    return std::nullopt;
  }
  // Only the owner's write bit is looked at when deciding read-only.
  const bool read_only =
      (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
  if (!std::filesystem::is_regular_file(status) || (before_save && read_only)) {
    return 0;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? std::nullopt : std::optional<std::uintmax_t>(size);
}

bool CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directory(folder, error);
  // create_directory's own error is ignored. Success is judged by a folder existing afterwards, so
  // one already present passes.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

PendingBackup::PendingBackup(PendingBackup&& other) noexcept
    : owner_(other.owner_), result_(other.result_), version_(std::move(other.version_)) {
  // Clearing the moved-from path stops its destructor from discarding the version this object now
  // owns.
  other.version_.clear();
}

PendingBackup::~PendingBackup() {
  if (!version_.empty()) {
    // A version never kept is removed, so a save that does not call Keep leaves no version behind.
    owner_->Discard(version_);
  }
}

std::filesystem::path PendingBackup::Keep() {
  // Emptying version_ makes the destructor do nothing. A second Keep returns an empty path and
  // prunes nothing.
  std::filesystem::path kept = std::exchange(version_, {});
  if (!kept.empty()) {
    owner_->Prune(kept.parent_path());
  }
  return kept;
}

RegisterBackups::RegisterBackups(const Clock& clock, BackupLimits limits,
                                 const FileWriteSteps& steps, const FreeSpace& space)
    : clock_(&clock), limits_(limits), steps_(&steps), space_(&space) {}

// When disabled, WriteVersion returns kNothingToKeep without touching the file. The system clock,
// steps and free space only fill the pointers.
RegisterBackups::RegisterBackups(Off)
    : enabled_(false),
      clock_(&LocalClock()),
      steps_(&SystemFileWriteSteps()),
      space_(&SystemFreeSpace()) {}

const RegisterBackups& RegisterBackups::None() {
  static const RegisterBackups none{Off{}};
  return none;
}

const RegisterBackups& LocalRegisterBackups() {
  static const RegisterBackups local;
  return local;
}

PendingBackup RegisterBackups::BackUpBeforeSave(const std::filesystem::path& file,
                                                std::optional<std::uintmax_t> save_bytes) const {
  return Write(file, {.before_save = true, .save_bytes = save_bytes});
}

BackupResult RegisterBackups::BackUpBeforeRemove(const std::filesystem::path& file) const {
  PendingBackup backup = Write(file, {.before_save = false, .save_bytes = std::nullopt});
  // A removal has no later save to decide the version's fate, so it is kept and the folder pruned
  // at once.
  backup.Keep();
  return backup.result();
}

PendingBackup RegisterBackups::Write(const std::filesystem::path& file,
                                     const Purpose& purpose) const {
  PendingBackup backup = WriteVersion(file, purpose);
  if (backup.result() == BackupResult::kFailed) {
    // The flags persist across calls. kWritten and kNothingToKeep leave them as they are.
    failed_ = true;
  } else if (backup.result() == BackupResult::kNoRoom) {
    short_of_room_ = true;
  }
  return backup;
}

PendingBackup RegisterBackups::WriteVersion(const std::filesystem::path& file,
                                            const Purpose& purpose) const {
  const std::optional<std::uintmax_t> size =
      enabled_ ? BytesToKeep(file, purpose.before_save) : std::uintmax_t{0};
  // An empty optional compares unequal to 0, so a size that could not be told goes on to kFailed
  // below.
  if (size == std::uintmax_t{0}) {
    return {this, BackupResult::kNothingToKeep, {}};
  }
  const std::filesystem::path folder = BackupFolder(file.parent_path());
  // The folder is created only when the size is known.
  if (!size || !CreateFolder(folder)) {
    return {this, BackupResult::kFailed, {}};
  }
  // A save's version takes its room whether it is a hard link or a copy; before a removal
  // only a copy takes any.
  const RoomNeed need{purpose.before_save ? purpose.save_bytes.value_or(*size) : 0, *size};
  // For example, before a save of 3000 bytes over a 2000-byte file the need is {3000, 2000}, and
  // before a removal it is {0, 2000}.
  if (purpose.before_save && !MakeRoom(folder, need)) {
    return {this, BackupResult::kNoRoom, {}};
  }
  std::filesystem::path base = folder / file.filename();
  base += "." + BackupStamp(clock_->NowToTheMillisecond());
  for (int number = 1; number <= kMaxVersionsPerName; ++number) {
    std::filesystem::path version = base;
    if (number > 1) {
      version += "-" + std::to_string(number);
    }
    std::error_code error;
    // A name that exists, or whose existence cannot be checked, is passed over for the next
    // number.
    if (std::filesystem::exists(version, error) || error) {
      continue;
    }
    if (!KeepVersion(file, version,
                     purpose.before_save ? std::nullopt : std::optional<RoomNeed>(need))) {
      // The search stops at the first failed attempt to keep a version rather than trying further
      // numbers.
      break;
    }
    return {this, BackupResult::kWritten, std::move(version)};
  }
  return {this, BackupResult::kFailed, {}};
}

bool RegisterBackups::KeepVersion(const std::filesystem::path& file,
                                  const std::filesystem::path& version,
                                  const std::optional<RoomNeed>& copy_room) const {
  std::error_code error;
  // A hard link is tried first; the file is read and copied only when linking fails.
  std::filesystem::create_hard_link(file, version, error);
  if (!error) {
    return true;
  }
  // Room for a copy is checked here only before a removal. A save's room was already made in
  // WriteVersion.
  if (copy_room && !MakeRoom(version.parent_path(), *copy_room)) {
    return false;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes && WriteFileAtomically(version, *bytes, *steps_);
}

bool RegisterBackups::MakeRoom(const std::filesystem::path& folder, const RoomNeed& need) const {
  const std::optional<std::uintmax_t> available = space_->AvailableBytes(folder);
  // Free space that cannot be told counts as enough. Otherwise enough means at least RoomForSave
  // with a version included.
  if (!available || *available >= RoomForSave(need, limits_, /*with_version=*/true)) {
    return true;
  }
  const RoomPlan plan = PlanRoom(available, need, ListBackupFolder(folder), limits_);
  for (const BackupVersion& version : plan.to_remove) {
    // The results of the removals are not checked; keep_version alone decides the outcome.
    steps_->RemoveFile(version.path);
  }
  return plan.keep_version;
}

void RegisterBackups::Prune(const std::filesystem::path& folder) const {
  const std::vector<BackupVersion> versions = ListBackupFolder(folder);
  // Runs only when a version is kept, removing whatever VersionsToRemove picks for the current
  // time and limits.
  for (const BackupVersion& version : VersionsToRemove(versions, clock_->Now(), limits_)) {
    steps_->RemoveFile(version.path);
  }
}

void RegisterBackups::Discard(const std::filesystem::path& version) const {
  steps_->RemoveFile(version);
}

}  // namespace tarnwick
