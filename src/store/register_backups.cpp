#include "store/register_backups.h"

#include <string>
#include <system_error>
#include <utility>

#include "store/backup_name.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

constexpr int kMaxVersionsPerName = 100;

// Whether the file holds bytes to keep: a regular, non-empty file, before a save only one
// that is not marked read-only (no save replaces that). nullopt when that cannot be told.
std::optional<bool> HoldsBytesToKeep(const std::filesystem::path& file, bool before_save) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return false;
  }
  if (error) {
    return std::nullopt;
  }
  const bool read_only =
      (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
  if (!std::filesystem::is_regular_file(status) || (before_save && read_only)) {
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? std::nullopt : std::optional<bool>(size > 0);
}

bool CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directory(folder, error);
  return std::filesystem::is_directory(folder, error);
}

// Puts the file's bytes at version: a hard link, else a copy. False when neither could
// be made.
bool KeepVersion(const std::filesystem::path& file, const std::filesystem::path& version,
                 const FileWriteSteps& steps) {
  std::error_code error;
  std::filesystem::create_hard_link(file, version, error);
  if (!error) {
    return true;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes && WriteFileAtomically(version, *bytes, steps);
}

}  // namespace

PendingBackup::PendingBackup(PendingBackup&& other) noexcept
    : owner_(other.owner_), result_(other.result_), version_(std::move(other.version_)) {
  other.version_.clear();
}

PendingBackup::~PendingBackup() {
  if (!version_.empty()) {
    owner_->Discard(version_);
  }
}

std::filesystem::path PendingBackup::Keep() {
  std::filesystem::path kept = std::exchange(version_, {});
  if (!kept.empty()) {
    owner_->Prune(kept.parent_path());
  }
  return kept;
}

RegisterBackups::RegisterBackups(const Clock& clock, BackupLimits limits,
                                 const FileWriteSteps& steps)
    : clock_(&clock), limits_(limits), steps_(&steps) {}

RegisterBackups::RegisterBackups(Off)
    : enabled_(false), clock_(&LocalClock()), steps_(&SystemFileWriteSteps()) {}

const RegisterBackups& RegisterBackups::None() {
  static const RegisterBackups none{Off{}};
  return none;
}

const RegisterBackups& LocalRegisterBackups() {
  static const RegisterBackups local;
  return local;
}

PendingBackup RegisterBackups::BackUpBeforeSave(const std::filesystem::path& file) const {
  return Write(file, /*before_save=*/true);
}

BackupResult RegisterBackups::BackUpBeforeRemove(const std::filesystem::path& file) const {
  PendingBackup backup = Write(file, /*before_save=*/false);
  backup.Keep();
  return backup.result();
}

PendingBackup RegisterBackups::Write(const std::filesystem::path& file, bool before_save) const {
  PendingBackup backup = WriteVersion(file, before_save);
  if (backup.result() == BackupResult::kFailed) {
    failed_ = true;
  }
  return backup;
}

PendingBackup RegisterBackups::WriteVersion(const std::filesystem::path& file,
                                            bool before_save) const {
  const std::optional<bool> to_keep = enabled_ ? HoldsBytesToKeep(file, before_save) : false;
  if (to_keep == false) {
    return {this, BackupResult::kNothingToKeep, {}};
  }
  const std::filesystem::path folder = BackupFolder(file.parent_path());
  if (!to_keep || !CreateFolder(folder)) {
    return {this, BackupResult::kFailed, {}};
  }
  std::filesystem::path base = folder / file.filename();
  base += "." + BackupStamp(clock_->Now());
  for (int number = 1; number <= kMaxVersionsPerName; ++number) {
    std::filesystem::path version = base;
    if (number > 1) {
      version += "-" + std::to_string(number);
    }
    std::error_code error;
    if (std::filesystem::exists(version, error) || error) {
      continue;
    }
    if (!KeepVersion(file, version, *steps_)) {
      break;
    }
    return {this, BackupResult::kWritten, std::move(version)};
  }
  return {this, BackupResult::kFailed, {}};
}

void RegisterBackups::Prune(const std::filesystem::path& folder) const {
  const std::vector<BackupVersion> versions = ListBackupFolder(folder);
  for (const BackupVersion& version : VersionsToRemove(versions, clock_->Now(), limits_)) {
    steps_->RemoveFile(version.path);
  }
}

void RegisterBackups::Discard(const std::filesystem::path& version) const {
  steps_->RemoveFile(version);
}

}  // namespace tarnwick
