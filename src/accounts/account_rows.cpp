#include "accounts/account_rows.h"

#include "monitor/expiry_cells.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {

AccountRows BuildAccountRows(const JsonDocument& accounts, const Clock& clock) {
  AccountRows result;
  const std::size_t count = accounts.Count("");
  result.rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    AccountRow row;
    row.account = accounts.GetText(RecordFieldPath(i, account_member::kAccount));
    row.password = accounts.GetText(RecordFieldPath(i, account_member::kPassword));
    row.fee = accounts.GetText(RecordFieldPath(i, account_member::kFee));
    row.remark = accounts.GetText(RecordFieldPath(i, account_member::kRemark));
    row.notes = accounts.GetText(RecordFieldPath(i, account_member::kNotes));
    ExpiryCell expiry =
        DescribeExpiry(accounts.GetText(RecordFieldPath(i, account_member::kExpiry)), clock);
    row.time = std::move(expiry.text);
    row.state = expiry.state;
    result.counts.Add(row.state);
    result.rows.push_back(std::move(row));
  }
  return result;
}

std::string AccountCellText(const AccountRow& row, int column, bool plain) {
  switch (column) {
    case kAccountNameColumn:
      return plain ? row.account : std::string(kAccountMask);
    case kAccountPasswordColumn:
      return plain ? row.password : std::string(kAccountMask);
    case kAccountFeeColumn:
      return row.fee;
    case kAccountRemarkColumn:
      return row.remark;
    case kAccountTimeColumn:
      return row.time;
    case kAccountNotesColumn:
      return row.notes;
    default:
      return {};
  }
}

std::string AccountStatusText(const ExpiryCounts& counts) {
  return CountsText("账号", counts);
}

}  // namespace tarnwick
