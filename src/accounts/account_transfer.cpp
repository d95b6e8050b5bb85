/*
 * Moves accounts between CSV text and the account register. ReadCsvAccounts decodes the bytes,
 * reads a capped table, and maps each column to an ImportedAccount member, using a header row when
 * one is recognised. PlanAccountImport then drops rows without an account, and rows whose account
 * is already stored or earlier in the file. ImportAccounts enciphers the passwords, converts the
 * expiry texts, and appends every planned row in one change. ExportAccountsCsv writes the stored
 * member names as a header, then one row per record, with the password column deciphered or left
 * out.
 */
#include "accounts/account_transfer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "base/ascii_text.h"
#include "monitor/picked_expiry.h"
#include "store/csv_text.h"
#include "store/field_cipher.h"
#include "store/outside_text.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/records_before.h"
#include "store/register_change.h"

namespace tarnwick {
namespace {

using Member = std::string ImportedAccount::*;

// The fields of an account in the order of the columns of a file without a header, and of
// an export.
constexpr std::array<std::pair<std::string_view, Member>, 6> kColumns = {{
    {account_member::kAccount, &ImportedAccount::account},
    {account_member::kPassword, &ImportedAccount::password},
    {account_member::kFee, &ImportedAccount::fee},
    {account_member::kRemark, &ImportedAccount::remark},
    {account_member::kExpiry, &ImportedAccount::expiry},
    {account_member::kNotes, &ImportedAccount::notes},
}};

// The names a column goes by besides ours; Latin letters are matched without case.
constexpr std::array<std::pair<std::string_view, Member>, 10> kOtherNames = {{
    {"account", &ImportedAccount::account},
    {"name", &ImportedAccount::account},
    {"password", &ImportedAccount::password},
    {"secret", &ImportedAccount::password},
    {"fee", &ImportedAccount::fee},
    {"remark", &ImportedAccount::remark},
    {"expiry", &ImportedAccount::expiry},
    {"expires", &ImportedAccount::expiry},
    {"notes", &ImportedAccount::notes},
    {"note", &ImportedAccount::notes},
}};

// Names are trimmed and lower-cased in ASCII, then matched against our member names first and the
// other names second; " Secret " becomes "secret", which maps to the password.
std::optional<Member> ColumnNamed(std::string_view name) {
  const std::string folded = LowerAscii(TrimBlanks(name));
  for (const auto& [ours, member] : kColumns) {
    if (folded == ours) {
      return member;
    }
  }
  for (const auto& [other, member] : kOtherNames) {
    if (folded == other) {
      return member;
    }
  }
  return std::nullopt;
}

using Columns = std::vector<std::optional<Member>>;

std::optional<Columns> HeaderColumns(const CsvRow& row) {
  Columns columns;
  std::size_t named = 0;
  for (const std::string& field : row) {
    columns.push_back(ColumnNamed(field));
    named += columns.back().has_value() ? 1 : 0;
  }
  // At least two recognised names make a header. "name,foo,expires" maps to account, nothing,
  // expiry; "name,123" counts as data.
  return named >= 2 ? std::optional<Columns>(std::move(columns)) : std::nullopt;
}

}  // namespace

ImportedAccounts ReadCsvAccounts(std::string_view bytes) {
  const std::string text = DecodeOutsideText(bytes);
  // The limit passed is one more than kMostImportedAccounts, leaving room for a header row.
  const CsvTable table = ReadCsv(text, FindCsvSeparator(text), kMostImportedAccounts + 1);
  ImportedAccounts read;
  if (table.rows.empty()) {
    return read;
  }
  const std::optional<Columns> header = HeaderColumns(table.rows.front());
  Columns columns;
  // A file without a header is read in kColumns order.
  for (const auto& column : kColumns) {
    columns.emplace_back(column.second);
  }
  if (header) {
    columns = *header;
  }
  const std::size_t first = header ? 1 : 0;
  // With limit L and no header, a table of L+1 rows is marked cut and only L accounts are read.
  read.cut = table.cut || table.rows.size() - first > kMostImportedAccounts;
  for (std::size_t i = first; i < table.rows.size() && read.accounts.size() < kMostImportedAccounts;
       ++i) {
    ImportedAccount account;
    // Fields past the known columns are ignored, and a short row leaves the remaining members
    // empty.
    for (std::size_t column = 0; column < table.rows[i].size() && column < columns.size();
         ++column) {
      if (columns[column]) {
        account.*(*columns[column]) = table.rows[i][column];
      }
    }
    // A row without an account is still kept, marked with a problem, so the plan counts it as
    // unreadable.
    if (account.account.empty()) {
      account.problem = "没有账号";
    }
    read.accounts.push_back(std::move(account));
  }
  return read;
}

AccountImportPlan PlanAccountImport(std::vector<ImportedAccount> read,
                                    const JsonDocument& accounts) {
  AccountImportPlan plan;
  // The stored accounts fill the set first, so a name matches both stored accounts and earlier
  // rows. With "a" stored, importing "a", "b", "b" gives two duplicates and one account to import.
  std::set<std::string> seen;
  const std::size_t count = RecordCount(accounts);
  for (std::size_t i = 0; i < count; ++i) {
    seen.insert(accounts.GetText(RecordFieldPath(i, account_member::kAccount)));
  }
  for (ImportedAccount& account : read) {
    if (!account.problem.empty()) {
      ++plan.unreadable;
    } else if (!seen.insert(account.account).second) {
      ++plan.duplicates;
    } else {
      plan.to_import.push_back(std::move(account));
    }
  }
  return plan;
}

SaveOutcome ImportAccounts(AccountDocument& documents, std::span<const ImportedAccount> accounts,
                           std::string_view data_key, bool data_key_stored, const Clock& clock) {
  // One password in the batch blocks the whole import while the key is not stored, and nothing is
  // written.
  const bool has_password = std::ranges::any_of(
      accounts, [](const ImportedAccount& account) { return !account.password.empty(); });
  if (!data_key_stored && has_password) {
    return SaveOutcome::kKeyNotStored;
  }
  std::vector<std::array<std::string, 6>> texts;
  texts.reserve(accounts.size());
  for (const ImportedAccount& account : accounts) {
    // Passwords and expiry texts are converted once, before the change; the lambda below refers to
    // texts, which lives until ChangeAccounts returns.
    texts.push_back({account.account, EncryptField(account.password, data_key), account.fee,
                     account.remark, ExpiryTextOfImport(account.expiry, clock), account.notes});
  }
  // Both steps take the document as an argument, so ChangeAccounts decides which document they run
  // on.
  const RecordChange change{{},
                            {},
                            [](const JsonDocument& document, std::span<const std::size_t>) {
                              return RecordsBefore::Append(document);
                            },
                            [&texts](JsonDocument& document, std::span<const std::size_t>) {
                              bool changed = false;
                              for (const auto& text : texts) {
                                std::array<RecordField, 6> fields;
                                for (std::size_t i = 0; i < fields.size(); ++i) {
                                  fields[i] = {kColumns[i].first, text[i]};
                                }
                                // AppendRecord comes first in the expression, so every row is
                                // appended even after changed is already true.
                                changed = AppendRecord(document, fields) || changed;
                              }
                              return changed;
                            }};
  return ChangeAccounts(documents, change).outcome;
}

std::string ExportAccountsCsv(const JsonDocument& accounts, bool include_passwords,
                              std::string_view data_key) {
  std::string csv = "\xEF\xBB\xBF";
  std::vector<std::string> row;
  for (const auto& [name, member] : kColumns) {
    // The password column is left out of the header and of every row alike, so the columns stay
    // aligned.
    if (member != &ImportedAccount::password || include_passwords) {
      row.emplace_back(name);
    }
  }
  AppendCsvRow(csv, row);
  const std::size_t count = RecordCount(accounts);
  for (std::size_t i = 0; i < count; ++i) {
    row.clear();
    for (const auto& [name, member] : kColumns) {
      // The header names are the stored member names, so ColumnNamed recognises them when the file
      // is imported again.
      const std::string text = accounts.GetText(RecordFieldPath(i, name));
      if (member != &ImportedAccount::password) {
        row.push_back(text);
      } else if (include_passwords) {
        row.push_back(DecryptField(text, data_key));
      }
    }
    AppendCsvRow(csv, row);
  }
  return csv;
}

}  // namespace tarnwick
