// The two registers, on disk and in memory. The servers are kept per group, one file per
// group in the program directory ("<group>.分组", enciphered with the group-file cipher);
// the accounts in "账号.数据" there, as plain text. Both files hold the JSON text of their
// document in code page 936, with no byte-order mark and no terminator.
//
// The server document holds the group last loaded, the account document all accounts.
// A file that was there and not empty but could not be read is copied aside before the
// first save replaces it (see unreadable_copy.h), so nothing is lost silently.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/json_document.h"

namespace tarnwick {

inline constexpr std::string_view kAccountFileName = "账号.数据";
inline constexpr std::string_view kDefaultGroupName = "默认";

struct GroupSaveResult {
  bool saved = false;
  // No group was selected, so the servers were saved as the group "默认": the group
  // selector has to be filled again to list it.
  bool default_group_created = false;
};

class AccountDocument {
 public:
  // pass_phrase: the bytes the group-file cipher hashes.
  AccountDocument(std::filesystem::path program_directory, std::string pass_phrase);

  // Replaces the server document with the content of the group's file. A missing,
  // unreadable or undecipherable file, or a name that is no plain file name (see
  // group_file_name.h), leaves no records.
  void LoadServerGroup(std::string_view group);

  // Writes the server document to the file of the selected group, or of "默认" when
  // none is selected. False (and the old file untouched) when the write failed or the
  // name is no plain file name.
  GroupSaveResult SaveServerGroup(std::string_view selected_group);

  // Replaces the account document with the content of the account file; a missing or
  // unreadable file leaves no records.
  void LoadAccountDocument();

  // Writes the account document to the account file. False (and the old file
  // untouched) when the write failed.
  bool SaveAccountDocument();

  JsonDocument& servers() { return servers_; }
  const JsonDocument& servers() const { return servers_; }
  JsonDocument& accounts() { return accounts_; }
  const JsonDocument& accounts() const { return accounts_; }

  const std::filesystem::path& program_directory() const { return program_directory_; }
  std::filesystem::path AccountFilePath() const;

 private:
  std::filesystem::path program_directory_;
  std::string pass_phrase_;
  JsonDocument servers_;
  JsonDocument accounts_;
  // Files read at the last load that held something unreadable.
  std::optional<std::filesystem::path> unreadable_group_file_;
  bool unreadable_account_file_ = false;
};

}  // namespace tarnwick
