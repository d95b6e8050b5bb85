// What the account list shows: one row per account record, in record order, with the
// expiry marking and the counts of the status bar.
#pragma once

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

struct AccountRow {
  std::string account;
  std::string password;  // as stored: enciphered
  std::string fee;
  std::string remark;
  std::string time;
  std::string notes;
  ExpiryState state = ExpiryState::Normal;
};

struct AccountRows {
  std::vector<AccountRow> rows;
  ExpiryCounts counts;
};

AccountRows BuildAccountRows(const JsonDocument& accounts, const Clock& clock = LocalClock());

// The text of a cell; account and password are masked unless plain.
std::string AccountCellText(const AccountRow& row, int column, bool plain);

// "账号[总数:3 续费:1 停用:0]"
std::string AccountStatusText(const ExpiryCounts& counts);

}  // namespace tarnwick
