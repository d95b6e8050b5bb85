#include "accounts/account_sort.h"

#include <string>

#include "store/record_members.h"

namespace tarnwick {
namespace {

std::vector<std::string> MemberTexts(const JsonDocument& accounts, const AccountRows& rows,
                                     std::string_view member) {
  std::vector<std::string> texts = accounts.ElementMemberTexts("", member);
  texts.resize(rows.rows.size());
  return texts;
}

template <typename KeyOf>
std::vector<SortKey> KeysOf(std::size_t count, KeyOf key_of) {
  std::vector<SortKey> keys;
  keys.reserve(count);
  for (std::size_t row = 0; row < count; ++row) {
    keys.push_back(key_of(row));
  }
  return keys;
}

}  // namespace

std::vector<SortKey> AccountSortKeys(const JsonDocument& accounts, const AccountRows& rows,
                                     int column, bool plain, std::string_view data_key,
                                     const TextSortKey& text_key) {
  const std::size_t count = rows.rows.size();
  switch (column) {
    case kAccountFeeColumn: {
      const auto fees = MemberTexts(accounts, rows, account_member::kFee);
      return KeysOf(count, [&](std::size_t row) { return NumberSortKey(fees[row]); });
    }
    case kAccountTimeColumn:
      return KeysOf(count, [&](std::size_t row) { return DaysSortKey(rows.rows[row].days_left); });
    case kAccountNameColumn:
    case kAccountPasswordColumn:
      return KeysOf(count, [&](std::size_t row) {
        return TextSortKeyOf(AccountCellText(accounts, rows, row, column, plain, data_key),
                             text_key);
      });
    case kAccountRemarkColumn:
    case kAccountNotesColumn: {
      const auto texts = MemberTexts(
          accounts, rows,
          column == kAccountRemarkColumn ? account_member::kRemark : account_member::kNotes);
      return KeysOf(count, [&](std::size_t row) { return TextSortKeyOf(texts[row], text_key); });
    }
    default:
      return std::vector<SortKey>(count);
  }
}

}  // namespace tarnwick
