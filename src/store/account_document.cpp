/*
 * Loads and saves the server register (one enciphered file per group) and the account register,
 * each a JsonDocument backed by a file in the program directory. A load reads the bytes, parses
 * their text, records the file's disk state and classifies the result through Classify. A save
 * writes the document's text, converts it to ANSI bytes (enciphering a group's) and hands them to
 * SaveRegister, which may first copy the file aside and then writes through PutInPlace with a
 * backup and an undo step. The load states block saves over files that could not be opened, and
 * the whole-file fields and saved_ decide when a copy aside is needed.
 */
#include "store/account_document.h"

#include <system_error>
#include <utility>

#include "store/byte_text.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/unreadable_copy.h"
#include "store/write_back_check.h"

namespace tarnwick {
namespace {

struct RegisterFile {
  RegisterLoad state = RegisterLoad::kMissing;  // kLoaded when the bytes were read
  std::string bytes;
};

// A file that is there but cannot be read now (held by another program, locked, access
// refused, a directory of that name) is in use, not empty.
RegisterFile ReadRegisterFile(const std::filesystem::path& file) {
  // The error-code form of exists returns false on failure, so an error is told apart from absence
  // and counted as in use.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return {error ? RegisterLoad::kInUse : RegisterLoad::kMissing, {}};
  }
  // The file exists but ReadWholeFile gave nothing, so it is treated as held elsewhere rather than
  // as empty.
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    return {RegisterLoad::kInUse, {}};
  }
  return {RegisterLoad::kLoaded, std::move(*bytes)};
}

// Parses the file's text (its bytes, deciphered for a group, up to the first zero byte)
// into the document.
RegisterLoad LoadRegister(JsonDocument& document, const RegisterFile& file,
                          std::string_view ansi_text,
                          std::span<const std::string_view> record_keys) {
  // The parse runs before the state check, so the previous records are replaced even when the file
  // was missing or could not be opened.
  const std::string utf8 = AnsiToUtf8(ansi_text);
  JsonParseError parse;
  document.Parse(utf8, /*literal=*/false, &parse);
  if (file.state != RegisterLoad::kLoaded) {
    return file.state;
  }
  // The flag is true when the bytes run on past the text and one more byte: a 2-byte text from a
  // 3-byte file gives false, from a 4-byte file true. SaveKeepsEverything then decides between
  // loaded and unreadable.
  const RegisterText text{ansi_text, ansi_text.size() + 1 < file.bytes.size(), utf8};
  return SaveKeepsEverything(text, document, parse, record_keys) ? RegisterLoad::kLoaded
                                                                 : RegisterLoad::kUnreadable;
}

// Kept only in memory in saved_, so a digest only ever has to match other digests of this run.
std::size_t Digest(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

// What the file holds before a write, as far as a backup that kept nothing tells it:
// nullopt when it holds bytes (a backup that kept nothing then leaves them unknown).
std::optional<UndoStep::Before> HeldNothing(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // The size could not be read, so a second exists check decides: only a file that is certainly
  // absent counts as missing; one that exists or cannot be checked gives nullopt.
  if (error) {
    return std::filesystem::exists(file, error) || error
               ? std::nullopt
               : std::optional(UndoStep::Before::kMissing);
  }
  // A 0-byte file gives kEmpty, a 10-byte file nullopt.
  return size == 0 ? std::optional(UndoStep::Before::kEmpty) : std::nullopt;
}

}  // namespace

AccountDocument::AccountDocument(std::filesystem::path program_directory, std::string pass_phrase,
                                 const FileWriteSteps& steps, const RegisterBackups& backups,
                                 const Clock& clock)
    : program_directory_(std::move(program_directory)),
      pass_phrase_(std::move(pass_phrase)),
      steps_(&steps),
      backups_(&backups),
      clock_(&clock) {}

std::filesystem::path AccountDocument::AccountFilePath() const {
  return program_directory_ / PathFromUtf8(kAccountFileName);
}

RegisterLoad AccountDocument::LoadServerGroup(std::string_view group) {
  // Cleared first and set again only by Classify for a result that is not unreadable, so a later
  // save over an unreadable file copies it aside.
  whole_group_file_.reset();
  server_group_ = std::string(group);
  const auto path = GroupFilePath(program_directory_, group);
  server_file_ = path;
  server_disk_ = {};
  // The group name is kept even when it yields no path; the records are emptied and a later
  // SaveServerGroup finds no path and writes nothing.
  if (!path) {
    servers_.Parse({});
    server_load_ = RegisterLoad::kMissing;
    return server_load_;
  }
  const RegisterFile file = ReadRegisterFile(*path);
  // Recorded from the bytes as read, before parsing, as the reference for ServerFileChangedOnDisk
  // and ServerFileVanished.
  server_disk_ = DiskStateOf(*path, file.state == RegisterLoad::kLoaded, file.bytes);
  const RegisterLoad load =
      LoadRegister(servers_, file, DecryptGroupFile(file.bytes, pass_phrase_), kServerRecordKeys);
  server_load_ = Classify(*path, file.bytes, load, whole_group_file_);
  return server_load_;
}

std::optional<std::string> AccountDocument::GroupToSave() const {
  if (server_group_) {
    return server_group_;
  }
  if (HoldsNoGroupFile(program_directory_)) {
    return std::string(kDefaultGroupName);
  }
  return std::nullopt;
}

GroupSaveResult AccountDocument::SaveServerGroup() {
  const std::optional<std::string> group = GroupToSave();
  // A register whose file could not be opened shows no records, so writing it would replace the
  // file's content with an empty document.
  if (!group || server_load_ == RegisterLoad::kInUse) {
    return {};
  }
  const auto file = GroupFilePath(program_directory_, *group);
  if (!file) {
    return {};
  }
  // JSON text, then ANSI bytes, then the cipher, in the buffers kept between saves.
  servers_.WriteText(save_text_);
  Utf8ToAnsi(save_text_, save_bytes_);
  save_bytes_ = EncryptGroupFile(std::move(save_bytes_), pass_phrase_);
  if (!SaveRegister(*file, save_bytes_, whole_group_file_, server_disk_)) {
    return {};
  }
  // Updated only after a successful write; default_group_created is true exactly when no group was
  // loaded and GroupToSave fell back to the default name.
  server_file_ = file;
  const bool default_group_created = !server_group_.has_value();
  server_group_ = group;
  return {true, default_group_created};
}

GroupSaveResult AccountDocument::SaveServerGroupAs(std::string_view group) {
  // A new group drops the old group's load state, so an old file that was in use does not block
  // the save; whole_group_file_ still names the old file, so SaveRegister copies the new group's
  // file aside before replacing it.
  if (server_group_ != group) {
    server_group_ = std::string(group);
    server_load_ = RegisterLoad::kMissing;
  }
  return SaveServerGroup();
}

RegisterLoad AccountDocument::LoadAccountDocument() {
  whole_account_file_.reset();
  const std::filesystem::path path = AccountFilePath();
  const RegisterFile file = ReadRegisterFile(path);
  account_disk_ = DiskStateOf(path, file.state == RegisterLoad::kLoaded, file.bytes);
  // The account text is the plain bytes cut at the first zero byte, with no deciphering.
  const RegisterLoad load =
      LoadRegister(accounts_, file, TextBeforeZero(file.bytes), kAccountRecordKeys);
  account_load_ = Classify(path, file.bytes, load, whole_account_file_);
  return account_load_;
}

bool AccountDocument::SaveAccountDocument() {
  if (account_load_ == RegisterLoad::kInUse) {
    return false;
  }
  accounts_.WriteText(save_text_);
  Utf8ToAnsi(save_text_, save_bytes_);
  return SaveRegister(AccountFilePath(), save_bytes_, whole_account_file_, account_disk_);
}

bool AccountDocument::ReopenServersIfInUse() {
  // Read again only with a known group; any result but in use, missing and unreadable included,
  // lets the change go ahead.
  if (server_load_ == RegisterLoad::kInUse && server_group_) {
    LoadServerGroup(std::string(*server_group_));
  }
  return server_load_ != RegisterLoad::kInUse;
}

bool AccountDocument::ServerFileChangedOnDisk() const {
  return server_group_ && server_file_ && !StillAsRecorded(*server_file_, server_disk_);
}

bool AccountDocument::AccountFileChangedOnDisk() const {
  return !StillAsRecorded(AccountFilePath(), account_disk_);
}

bool AccountDocument::ServerFileVanished() const {
  return server_group_ && server_file_ && VanishedSince(*server_file_, server_disk_);
}

bool AccountDocument::AccountFileVanished() const {
  return VanishedSince(AccountFilePath(), account_disk_);
}

RegisterLoad AccountDocument::ReloadServerGroup() {
  // Without a group the document is left as it is.
  return server_group_ ? LoadServerGroup(std::string(*server_group_)) : RegisterLoad::kMissing;
}

bool AccountDocument::ReopenAccountsIfInUse() {
  if (account_load_ == RegisterLoad::kInUse) {
    LoadAccountDocument();
  }
  return account_load_ != RegisterLoad::kInUse;
}

RegisterLoad AccountDocument::Classify(const std::filesystem::path& file, std::string_view bytes,
                                       RegisterLoad load, WholeFile& whole) const {
  // An unreadable verdict becomes loaded when the file still holds exactly the bytes this document
  // last saved to that path (same digest): any copy aside happened before that save. Empty bytes
  // never qualify.
  if (load == RegisterLoad::kUnreadable && !bytes.empty()) {
    const auto saved = saved_.find(file);
    if (saved != saved_.end() && saved->second == Digest(bytes)) {
      load = RegisterLoad::kLoaded;
    }
  }
  // Every other result, missing and in use included, lets a save replace the file without a copy.
  if (load != RegisterLoad::kUnreadable) {
    whole = file;
  }
  return load;
}

bool AccountDocument::SaveRegister(const std::filesystem::path& file, std::string_view bytes,
                                   WholeFile& whole, DiskState& disk) {
  // A file other than the one loaded whole is copied aside first, and nothing is written if that
  // fails; whole is set before the write, so a failed write does not cause a second copy.
  if (whole != file) {
    if (!KeepUnreadableCopy(file, *clock_, *steps_)) {
      return false;
    }
    whole = file;
  }
  // Default PutMode: undoable, backup not required.
  if (PutInPlace(file, bytes, {}) != PutResult::kWritten) {
    return false;
  }
  // The digest and disk state come from the bytes just written, for the next Classify and the
  // change checks.
  saved_[file] = Digest(bytes);
  disk = DiskStateOf(file, true, bytes);
  return true;
}

AccountDocument::PutResult AccountDocument::PutInPlace(const std::filesystem::path& file,
                                                       std::string_view bytes, PutMode mode) {
  // Taken before the backup and the write, as the state an undo step returns to when no version is
  // kept.
  const std::optional<UndoStep::Before> nothing = HeldNothing(file);
  PendingBackup backup = backups_->BackUpBeforeSave(file, bytes.size());
  // A file that was missing or empty counts as kept, as there was nothing to lose: a missing file
  // whose backup failed is still written even with backup_required.
  const bool kept = backup.result() == BackupResult::kWritten || nothing;
  if (mode.backup_required && !kept) {
    return PutResult::kNotKept;
  }
  if (!WriteFileAtomically(file, bytes, *steps_)) {
    return PutResult::kWriteFailed;
  }
  // Keep is reached only after the write succeeded.
  std::filesystem::path version = backup.Keep();
  if (!mode.undoable) {
    return PutResult::kWritten;
  }
  // Without a kept prior state the file's undo history is dropped; with a version path the step
  // points to it; without one it records the missing or empty state HeldNothing found.
  if (!kept) {
    undo_history_.Forget(file);
  } else if (version.empty()) {
    undo_history_.Record(file, {*nothing, {}, IdentityOfBytes(bytes)});
  } else {
    undo_history_.Record(file,
                         {UndoStep::Before::kVersion, std::move(version), IdentityOfBytes(bytes)});
  }
  return PutResult::kWritten;
}

bool AccountDocument::RemoveRegisterFile(const std::filesystem::path& file) {
  // Any backup result but kFailed lets the removal go ahead; both steps must succeed for true.
  return backups_->BackUpBeforeRemove(file) != BackupResult::kFailed && steps_->RemoveFile(file);
}

}  // namespace tarnwick
