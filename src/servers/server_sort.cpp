/*
 * Builds one sort key per row for a column of the server list. Each column reads the member texts
 * of all records once up front and then maps each row to a key. Address, number and text columns
 * use their own key builders, and text goes through the text_key passed in for locale order.
 * Status and latency are read from the probe results in the rows. The time column sorts by the
 * number of days left.
 */
#include "servers/server_sort.h"

#include <string>

#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Only user, remark and location sort as plain member text; any other column gives an empty
// member.
std::string_view MemberOfTextColumn(int column) {
  switch (column) {
    case kServerUserColumn:
      return server_member::kUser;
    case kServerRemarkColumn:
      return server_member::kRemark;
    case kServerLocationColumn:
      return server_member::kLocation;
    default:
      return {};
  }
}

}  // namespace

std::vector<SortKey> ServerSortKeys(const JsonDocument& servers, const ServerRows& rows, int column,
                                    const TextSortKey& text_key) {
  const std::size_t count = rows.rows.size();
  switch (column) {
    case kServerAddressColumn: {
      // The addresses of all rows are read once; each key then just indexes into them.
      const auto addresses = RecordMemberTexts(servers, server_member::kAddress, count);
      return SortKeysOf(count,
                        [&](std::size_t row) { return AddressSortKey(addresses[row], text_key); });
    }
    case kServerPortColumn:
    case kServerFeeColumn: {
      // Port and fee are both sorted as numbers and differ only in the member they read.
      const auto numbers = RecordMemberTexts(
          servers, column == kServerPortColumn ? server_member::kPort : server_member::kFee, count);
      return SortKeysOf(count, [&](std::size_t row) { return NumberSortKey(numbers[row]); });
    }
    case kServerLatencyColumn:
      // Latency and status exist only in the rows, filled by probes, so they are never read from
      // the document.
      return SortKeysOf(count,
                        [&](std::size_t row) { return NumberSortKey(rows.rows[row].latency); });
    case kServerStatusColumn:
      return SortKeysOf(
          count, [&](std::size_t row) { return TextSortKeyOf(rows.rows[row].status, text_key); });
    case kServerTimeColumn:
      // Days are sorted by the numeric days_left; undated rows carry nullopt, which DaysSortKey
      // receives as it is.
      return SortKeysOf(count,
                        [&](std::size_t row) { return DaysSortKey(rows.rows[row].days_left); });
    default: {
      const std::string_view member = MemberOfTextColumn(column);
      if (member.empty()) {
        // A column with no member gives count default keys, so every row compares equal.
        return std::vector<SortKey>(count);
      }
      const auto texts = RecordMemberTexts(servers, member, count);
      return SortKeysOf(count,
                        [&](std::size_t row) { return TextSortKeyOf(texts[row], text_key); });
    }
  }
}

}  // namespace tarnwick
