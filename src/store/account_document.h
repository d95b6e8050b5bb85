// The two registers, on disk and in memory. The servers are kept per group, one file per
// group in the program directory ("<group>.分组", enciphered with the group-file cipher);
// the accounts in "账号.数据" there, as plain text. Both files hold the JSON text of their
// document in code page 936, with no byte-order mark and no terminator.
//
// The server document holds the group last loaded, the account document all accounts.
// A file whose content a save would not write back whole (see write_back_check.h), and
// any file a save replaces that was not the one loaded, is copied aside before the first
// save over it (see unreadable_copy.h), so nothing is lost silently. Every save keeps the
// file it replaces in the backup folder first (see register_backups.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/local_clock.h"
#include "store/disk_state.h"
#include "store/file_write_steps.h"
#include "store/json_document.h"
#include "store/register_backups.h"
#include "store/undo_history.h"
#include "store/vanished_register.h"

namespace tarnwick {

inline constexpr std::string_view kAccountFileName = "账号.数据";
inline constexpr std::string_view kDefaultGroupName = "默认";

// What a load found in a register's file.
enum class RegisterLoad {
  kMissing,  // no file: the register is empty
  kLoaded,   // a save writes back everything the file held, apart from the user's change
  // The file could not be read whole. It stays as it is; the first save over it copies
  // it aside first, so the user should be told before making a change.
  kUnreadable,
  // The file is there but could not be opened now (another program holds it, a lock,
  // access refused). The register shows no records and is never saved over: the next
  // change reads the file again first and is applied to what it holds.
  kInUse,
};

struct GroupSaveResult {
  bool saved = false;
  // No group was loaded and the directory held no group file, so the servers were saved
  // as the group "默认": the group selector has to be filled again to list it.
  bool default_group_created = false;
};

class AccountDocument {
 public:
  // pass_phrase: the bytes the group-file cipher hashes. steps: how files are written.
  // backups: where each save keeps the file it replaces. clock: the time in the name of
  // an unreadable file kept aside.
  AccountDocument(std::filesystem::path program_directory, std::string pass_phrase,
                  const FileWriteSteps& steps = SystemFileWriteSteps(),
                  const RegisterBackups& backups = LocalRegisterBackups(),
                  const Clock& clock = LocalClock());

  // Replaces the server document with the content of the group's file, and makes the
  // group the one every later save of the document goes to. A missing, unreadable,
  // undecipherable or unopenable file, or a name that is no plain file name (see
  // group_file_name.h, reported as missing), leaves no records.
  RegisterLoad LoadServerGroup(std::string_view group);

  // Writes the server document to the file of the group it was loaded from, whatever
  // the window shows at the time. With no group loaded it goes to "默认", but only while
  // the directory holds no group file at all. False (and the old file untouched) when
  // the write or the copy kept aside failed, when the group's file could not be opened
  // at its load, or when no group is loaded and the directory holds groups or cannot
  // be listed.
  GroupSaveResult SaveServerGroup();
  // Makes group the document's group and writes the document to its file.
  GroupSaveResult SaveServerGroupAs(std::string_view group);
  // The group the server document belongs to; nullopt before any group was loaded.
  const std::optional<std::string>& server_group() const { return server_group_; }

  // Replaces the account document with the content of the account file; a missing,
  // unreadable or unopenable file leaves no records.
  RegisterLoad LoadAccountDocument();

  // Writes the account document to the account file. False (and the old file
  // untouched) when the write or the copy kept aside failed, or the file could not be
  // opened at its load.
  bool SaveAccountDocument();

  // Before a change: a register whose file could not be opened at its load is read
  // again, so that the change is applied to the records it holds. False when it still
  // cannot be opened; the change must not be made then.
  bool ReopenServersIfInUse();
  bool ReopenAccountsIfInUse();

  // Whether another program changed the file since this document loaded or saved it: a
  // second copy of the program, a sync tool. False while no group is loaded.
  bool ServerFileChangedOnDisk() const;
  bool AccountFileChangedOnDisk() const;
  // Reads the loaded group, or the account file, again.
  RegisterLoad ReloadServerGroup();
  // Whether the file the document was loaded from or saved to has gone since (see
  // vanished_register.h). False while no group is loaded.
  bool ServerFileVanished() const;
  bool AccountFileVanished() const;
  // What a change does to a register whose file vanished: the question is asked, on the
  // thread that makes the change; without one nothing is written.
  void set_vanished_question(VanishedQuestion question) {
    vanished_question_ = std::move(question);
  }
  VanishedChoice AskWhenVanished(const VanishedRegister& vanished) const {
    return vanished_question_ ? vanished_question_(vanished) : VanishedChoice::kLeave;
  }

  JsonDocument& servers() { return servers_; }
  const JsonDocument& servers() const { return servers_; }
  JsonDocument& accounts() { return accounts_; }
  const JsonDocument& accounts() const { return accounts_; }

  const std::filesystem::path& program_directory() const { return program_directory_; }
  std::filesystem::path AccountFilePath() const;

  // How PutInPlace treats the file it replaces and the write itself.
  struct PutMode {
    // The write can be taken back, as a save can.
    bool undoable = true;
    // Nothing is written unless the file replaced was kept in 备份 (or held nothing).
    bool backup_required = false;
  };
  enum class PutResult {
    kWritten,
    kNotKept,      // backup_required, and the file could not be kept: nothing written
    kWriteFailed,  // the file holds what it held
  };
  // Puts bytes in the place of a register file (a group file or the account file) as a
  // save does, the file it replaces kept in 备份 first; the documents are not loaded
  // from it.
  PutResult PutInPlace(const std::filesystem::path& file, std::string_view bytes, PutMode mode);
  // Removes a register file, kept in 备份 first. False, and the file as it was, when it
  // could not be kept or removed.
  bool RemoveRegisterFile(const std::filesystem::path& file);
  // The saves of this run, per file, that can be taken back.
  UndoHistory& undo_history() { return undo_history_; }
  const UndoHistory& undo_history() const { return undo_history_; }

 private:
  // The file a document was last loaded from, when a save may replace it without
  // keeping a copy.
  using WholeFile = std::optional<std::filesystem::path>;

  RegisterLoad Classify(const std::filesystem::path& file, std::string_view bytes,
                        RegisterLoad load, WholeFile& whole) const;
  bool SaveRegister(const std::filesystem::path& file, std::string_view bytes, WholeFile& whole,
                    DiskState& disk);
  // The group a save goes to: the loaded one, else "默认" while no group file exists.
  std::optional<std::string> GroupToSave() const;

  std::filesystem::path program_directory_;
  std::string pass_phrase_;
  const FileWriteSteps* steps_;
  const RegisterBackups* backups_;
  const Clock* clock_;
  JsonDocument servers_;
  JsonDocument accounts_;
  std::optional<std::string> server_group_;
  RegisterLoad server_load_ = RegisterLoad::kMissing;
  RegisterLoad account_load_ = RegisterLoad::kMissing;
  // The files as last loaded or saved, and the group file's path.
  std::optional<std::filesystem::path> server_file_;
  DiskState server_disk_;
  DiskState account_disk_;
  WholeFile whole_group_file_;
  WholeFile whole_account_file_;
  // A digest of the bytes of each file's last save by this document. A file that still
  // holds them holds only what its load gives back, or what was kept aside before that
  // save, so it is not kept aside again.
  std::map<std::filesystem::path, std::size_t> saved_;
  // The text and the bytes of the last save, kept for the next one: a register of some
  // megabytes written into fresh memory each time would touch every page anew, and under
  // Wine each newly touched page is a costly fault.
  std::string save_text_;
  std::string save_bytes_;
  UndoHistory undo_history_;
  VanishedQuestion vanished_question_;
};

}  // namespace tarnwick
