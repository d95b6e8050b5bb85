// Accounts brought in from a CSV file and written out as one: the reading of the file,
// which accounts are new, their import in one save, and the export.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "store/account_document.h"
#include "store/json_document.h"
#include "store/save_outcome.h"

namespace tarnwick {

struct ImportedAccount {
  std::string account;
  std::string password;  // in clear
  std::string fee;
  std::string remark;
  std::string expiry;  // as written in the file
  std::string notes;
  std::string problem;  // why it cannot be imported; empty when it can

  friend bool operator==(const ImportedAccount&, const ImportedAccount&) = default;
};

// The most rows one import reads.
inline constexpr std::size_t kMostImportedAccounts = 100'000;

struct ImportedAccounts {
  std::vector<ImportedAccount> accounts;
  bool cut = false;  // the file held more than kMostImportedAccounts rows
};

// The bytes of a CSV file (UTF-8, UTF-16 with a byte-order mark, or the Chinese code
// page). A first row that names two columns or more (账号, 密码, 费用, 备注, 时间, 记录 or
// Account/Name, Password/Secret, Fee, Remark, Expiry, Notes) sets the columns; without one
// they are in that order.
ImportedAccounts ReadCsvAccounts(std::string_view bytes);

struct AccountImportPlan {
  std::vector<ImportedAccount> to_import;
  std::size_t duplicates = 0;  // the 账号 is in the register already, or earlier in the file
  std::size_t unreadable = 0;
};

AccountImportPlan PlanAccountImport(std::vector<ImportedAccount> read,
                                    const JsonDocument& accounts);

// Appends the accounts in one write, each stored as the editor stores a new one: the
// password enciphered with the data key, the expiry as "yyyy-MM-dd" (today when the file
// names no date). Nothing is stored when a password would be enciphered with a key that is
// not stored, or when the write fails.
SaveOutcome ImportAccounts(AccountDocument& documents, std::span<const ImportedAccount> accounts,
                           std::string_view data_key, bool data_key_stored, const Clock& clock);

// The CSV of every account: UTF-8 with a byte-order mark, our column names, CRLF; the
// passwords deciphered only when asked for, the column left out otherwise.
std::string ExportAccountsCsv(const JsonDocument& accounts, bool include_passwords,
                              std::string_view data_key);

}  // namespace tarnwick
