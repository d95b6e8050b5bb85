/*
 * Builds one sort key per list row for a column. The count comes from the rows of the fill, not
 * from the document, so the keys match the rows shown. Fee uses numeric keys, time uses days left,
 * and the name and password use the text as currently displayed. The remark and notes use their
 * stored text, all through the caller's text_key.
 */
#include "accounts/account_sort.h"

#include <string>

#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
std::vector<SortKey> AccountSortKeys(const JsonDocument& accounts, const AccountRows& rows,
                                     int column, bool plain, std::string_view data_key,
                                     const TextSortKey& text_key) {
  const std::size_t count = rows.rows.size();
  switch (column) {
    case kAccountFeeColumn: {
      // The fee texts are read once for all rows before any key is made.
      const auto fees = RecordMemberTexts(accounts, account_member::kFee, count);
      return SortKeysOf(count, [&](std::size_t row) { return NumberSortKey(fees[row]); });
    }
    case kAccountTimeColumn:
      return SortKeysOf(count,
                        [&](std::size_t row) { return DaysSortKey(rows.rows[row].days_left); });
    case kAccountNameColumn:
    case kAccountPasswordColumn:
      // These keys go through AccountCellText, so a masked column gives every row the same key.
      return SortKeysOf(count, [&](std::size_t row) {
        return TextSortKeyOf(AccountCellText(accounts, rows, row, column, plain, data_key),
                             text_key);
      });
    case kAccountRemarkColumn:
    case kAccountNotesColumn: {
      const auto texts = RecordMemberTexts(
          accounts,
          column == kAccountRemarkColumn ? account_member::kRemark : account_member::kNotes, count);
      return SortKeysOf(count,
                        [&](std::size_t row) { return TextSortKeyOf(texts[row], text_key); });
    }
    default:
      // An unknown column gives default keys for every row.
      return std::vector<SortKey>(count);
  }
}

}  // namespace tarnwick
