// What the account list shows: one row per account record, in record order, with the
// expiry marking and the counts of the status bar. As for the server list, a fill reads
// only the expiry date of each record; the other cells are read from the account document
// when the virtual list asks for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/local_clock.h"
#include "monitor/expiry_rule.h"
#include "store/json_document.h"

namespace tarnwick {

inline constexpr std::string_view kAccountMask = "**********";

enum AccountColumn {
  kAccountNameColumn = 0,
  kAccountPasswordColumn = 1,
  kAccountFeeColumn = 2,
  kAccountRemarkColumn = 3,
  kAccountTimeColumn = 4,
  kAccountNotesColumn = 5,
};

// The expiry marking of a row at the fill.
struct AccountRow {
  std::string days;                 // days left, as DaysUntil gives them
  std::optional<double> days_left;  // the same as a number; nullopt when undated
  ExpiryState state = ExpiryState::Normal;
};

struct AccountRows {
  std::vector<AccountRow> rows;
  ExpiryCounts counts;
};

AccountRows BuildAccountRows(const JsonDocument& accounts, const Clock& clock = LocalClock());

// The text of a cell of row index, on one line, which shows record index of accounts; account and
// password are masked unless plain, and then the password is shown deciphered with the
// data key. Empty for a row the rows do not have.
std::string AccountCellText(const JsonDocument& accounts, const AccountRows& rows,
                            std::size_t index, int column, bool plain, std::string_view data_key);

// "账号[总数:3 续费:1 停用:0]"
std::string AccountStatusText(const ExpiryCounts& counts);

}  // namespace tarnwick
