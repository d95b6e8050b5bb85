/*
 * Sums a register's fees by expiry state and writes the text of the statistics box. SumFees reads
 * each record's fee and expiry texts by index and classifies them through DaysUntil. It adds each
 * fee to the total and to at most one state's sum. FeeStatisticsText then joins the group block,
 * the optional all-groups block and the account block.
 */
#include "monitor/fee_statistics.h"

#include "base/text_to_int.h"
#include "monitor/expiry_rule.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Sums wrap like the 32-bit integers they are, never overflow undefinedly.
std::int32_t Add(std::int32_t sum, std::int32_t fee) {
  // Unsigned addition wraps modulo 2^32 and the cast back gives the two's-complement value, so
  // 2147483647 + 1 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                   static_cast<std::uint32_t>(fee));
}

std::string Block(std::string_view title, const FeeTotals& totals) {
  return std::string(title) + "\r\n总费用：" + std::to_string(totals.total) + "\r\n将到期：" +
         std::to_string(totals.soon) + "\r\n已到期：" + std::to_string(totals.expired);
}

// Both registers keep the fee under one name.
static_assert(server_member::kFee == account_member::kFee);

}  // namespace

FeeTotals SumFees(const JsonDocument& records, std::string_view date_key, const Clock& clock) {
  FeeTotals totals;
  const std::size_t count = records.Count("");
  for (std::size_t i = 0; i < count; ++i) {
    // Reading the fee with the server member name also serves accounts, as the static_assert above
    // requires.
    const std::int32_t fee = TextToInt(records.GetText(RecordFieldPath(i, server_member::kFee)));
    const ExpiryState state =
        ClassifyExpiry(DaysUntil(records.GetText(RecordFieldPath(i, date_key)), clock));
    totals.total = Add(totals.total, fee);
    if (state == ExpiryState::Soon) {
      totals.soon = Add(totals.soon, fee);
    } else if (state == ExpiryState::Expired) {
      totals.expired = Add(totals.expired, fee);
    }
  }
  return totals;
}

FeeTotals& FeeTotals::operator+=(const FeeTotals& other) {
  total = Add(total, other.total);
  soon = Add(soon, other.soon);
  expired = Add(expired, other.expired);
  return *this;
}

std::string FeeStatisticsText(const ServerFees& servers, const FeeTotals& accounts) {
  const std::string title =
      servers.group.empty() ? std::string("服务器") : "服务器 - " + std::string(servers.group);
  // An empty line, made of two CR LF pairs, separates the blocks.
  std::string text = Block(title, servers.group_totals) + "\r\n\r\n";
  if (servers.all_groups) {
    text += Block("全部分组", *servers.all_groups) + "\r\n\r\n";
  }
  return text + Block("账号", accounts);
}

}  // namespace tarnwick
