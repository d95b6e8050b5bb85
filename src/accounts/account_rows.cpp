/*
 * Turns the account document into list rows and cell texts. A fill calls BuildAccountRows, which
 * stores only each record's expiry marking and the counts. AccountCellText reads every other cell
 * from the document on demand. It masks the name and password unless plain is set, deciphers the
 * password when shown, and puts the result on one line.
 */
#include "accounts/account_rows.h"

#include "monitor/expiry_cells.h"
#include "monitor/expiry_rows.h"
#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "ui/cell_text.h"

namespace tarnwick {
namespace {

std::string Field(const JsonDocument& accounts, std::size_t index, std::string_view member) {
  return accounts.GetText(RecordFieldPath(index, member));
}

std::string StoredCellText(const JsonDocument& accounts, const AccountRows& rows, std::size_t index,
                           int column, bool plain, std::string_view data_key) {
  switch (column) {
    case kAccountNameColumn:
      // While masked, every row shows the same mask, even when nothing is stored.
      return plain ? Field(accounts, index, account_member::kAccount) : std::string(kAccountMask);
    case kAccountPasswordColumn:
      return plain ? DecryptField(Field(accounts, index, account_member::kPassword), data_key)
                   : std::string(kAccountMask);
    case kAccountFeeColumn:
      return Field(accounts, index, account_member::kFee);
    case kAccountRemarkColumn:
      return Field(accounts, index, account_member::kRemark);
    case kAccountTimeColumn:
      // The time cell joins the stored date text with the days left computed at the fill.
      return ExpiryCellText(Field(accounts, index, account_member::kExpiry), rows.rows[index].days);
    case kAccountNotesColumn:
      return Field(accounts, index, account_member::kNotes);
    // An unknown column shows nothing.
    default:
      return {};
  }
}

}  // namespace

AccountRows BuildAccountRows(const JsonDocument& accounts, const Clock& clock) {
  return MarkRowsByExpiry<AccountRows>(accounts, account_member::kExpiry, clock);
}

std::string AccountCellText(const JsonDocument& accounts, const AccountRows& rows,
                            std::size_t index, int column, bool plain, std::string_view data_key) {
  // A row index past the fill gives empty text, which also keeps rows.rows[index] in range for the
  // time column.
  if (index >= rows.rows.size()) {
    return {};
  }
  return OnOneLine(StoredCellText(accounts, rows, index, column, plain, data_key));
}

std::string AccountStatusText(const ExpiryCounts& counts) {
  return CountsText("账号", counts);
}

}  // namespace tarnwick
