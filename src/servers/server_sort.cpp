#include "servers/server_sort.h"

#include <string>

#include "store/record_members.h"

namespace tarnwick {
namespace {

std::vector<std::string> MemberTexts(const JsonDocument& servers, const ServerRows& rows,
                                     std::string_view member) {
  std::vector<std::string> texts = servers.ElementMemberTexts("", member);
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
      const auto addresses = MemberTexts(servers, rows, server_member::kAddress);
      return KeysOf(count,
                    [&](std::size_t row) { return AddressSortKey(addresses[row], text_key); });
    }
    case kServerPortColumn:
    case kServerFeeColumn: {
      const auto numbers = MemberTexts(
          servers, rows, column == kServerPortColumn ? server_member::kPort : server_member::kFee);
      return KeysOf(count, [&](std::size_t row) { return NumberSortKey(numbers[row]); });
    }
    case kServerLatencyColumn:
      return KeysOf(count, [&](std::size_t row) { return NumberSortKey(rows.rows[row].latency); });
    case kServerStatusColumn:
      return KeysOf(
          count, [&](std::size_t row) { return TextSortKeyOf(rows.rows[row].status, text_key); });
    case kServerTimeColumn:
      return KeysOf(count, [&](std::size_t row) { return DaysSortKey(rows.rows[row].days_left); });
    default: {
      const std::string_view member = MemberOfTextColumn(column);
      if (member.empty()) {
        return std::vector<SortKey>(count);
      }
      const auto texts = MemberTexts(servers, rows, member);
      return KeysOf(count, [&](std::size_t row) { return TextSortKeyOf(texts[row], text_key); });
    }
  }
}

}  // namespace tarnwick
